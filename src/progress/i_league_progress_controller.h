#pragma once
// The league ladder: 40 at the start, 1 at the top.
namespace game {

class ILeagueProgressController {
 public:
  virtual ~ILeagueProgressController() = default;
  // Points held in the current league over the points it needs, 0 to 1.
  virtual float GetCurrentLeagueProgress01() const = 0;
  virtual int GetCurrentLeagueProgress() const = 0;
  virtual int GetNextLeagueRequireProgress() const = 0;
  virtual int GetTotalProgress() const = 0;
  virtual int GetCurrentLeagueId() const = 0;
  // One less than the current league; 0 in league 1.
  virtual int GetNextLeagueId() const = 0;
  virtual void RegisterCompleteLevel() = 0;
  virtual void RegisterLose() = 0;
};

}  // namespace game
