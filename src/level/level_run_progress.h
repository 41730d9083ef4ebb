#pragma once
// What a level run needs from the progress modules: the score sink, and the league and total
// league progress that set the difficulty.

namespace game {

class ILevelRunProgress {
 public:
  virtual ~ILevelRunProgress() = default;
  virtual void AddScore(int score) = 0;
  virtual int GetCurrentLeagueId() const = 0;
  virtual int GetTotalProgress() const = 0;
};

}  // namespace game
