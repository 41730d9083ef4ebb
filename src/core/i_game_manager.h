#pragma once
// The game flow as the level controller and the main window reach it.
#include <memory>

namespace game {

struct WallData;

class IGameManager {
 public:
  virtual ~IGameManager() = default;
  virtual void StartGame() = 0;
  virtual void CompleteLevel() = 0;
  virtual void SimulateLevelActive() = 0;
  // `lastWall` is the wall the player died on.
  virtual void Lose(std::shared_ptr<WallData> lastWall, bool canRestart) = 0;
};

}  // namespace game
