#pragma once
// Receives the one outcome of each reached wall; `playerPosition` is the player's world X.
#include <memory>

namespace game {

class ILevelWallObstacle;
class ILevelWallDoor;
class ILevelFinishWall;
struct WallData;

class ILevelCollisionHandler {
 public:
  virtual ~ILevelCollisionHandler() = default;
  virtual void OnObstacle(ILevelWallObstacle& wallObstacle, const std::shared_ptr<WallData>& wallData,
                          float playerPosition) = 0;
  virtual void OnDoor(ILevelWallDoor& wallDoor) = 0;
  virtual void OnFinishWall(ILevelFinishWall& finishWall, float playerPosition) = 0;
};

}  // namespace game
