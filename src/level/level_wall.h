#pragma once
// A live wall object as the spawner and collision detection see it. Its transform's world
// position is the wall's left end at its depth.
#include <memory>

#include "src/level/level_wall_door.h"
#include "src/level/level_wall_obstacle.h"

namespace game {

struct WallData;

class ILevelWall {
 public:
  virtual ~ILevelWall() = default;
  // Builds the door and obstacle objects from the record; the wall owns it from here on.
  virtual void Init(std::shared_ptr<WallData> wallData) = 0;
  // Slides a moving door `distance` along its path.
  virtual void Move(float distance) = 0;
  // Gives the wall, its parts and its record back to the pools.
  virtual void Destroy() = 0;
  virtual const std::shared_ptr<WallData>& GetData() const = 0;
  virtual engine::Transform& GetTransform() = 0;
  virtual ILevelWallDoor* GetDoor() = 0;
  virtual ILevelWallObstacle* GetLeftObstacle() = 0;
  virtual ILevelWallObstacle* GetRightObstacle() = 0;
};

}  // namespace game
