#pragma once
// Level start, completion and failure for the analytics service.
namespace game {

class IStatisticHandler {
 public:
  virtual ~IStatisticHandler() = default;
  virtual void SendLevelStart(int currentLevel) = 0;
  virtual void SendLevelComplete(int currentLevel, int score) = 0;
  virtual void SendLevelFail(int currentLevel, int score) = 0;
};

}  // namespace game
