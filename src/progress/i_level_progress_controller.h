#pragma once
// The level to play next and the run score (kept over won levels, lost on a defeat).
namespace game {

class ILevelProgressController {
 public:
  virtual ~ILevelProgressController() = default;
  virtual void GoToNextLevel() = 0;
  virtual void StartLevel() = 0;
  // Whether the last completed level raised the best score.
  virtual bool HasBestScore() const = 0;
  virtual void SetCurrentLevel(int level) = 0;
  virtual void AddScore(int score) = 0;
  virtual int GetScore() const = 0;
  virtual void ProcessDefeat() = 0;
  virtual int GetBestScore() const = 0;
  virtual int GetCurrentLevel() const = 0;
};

}  // namespace game
