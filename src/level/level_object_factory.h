#pragma once
// Where the spawner gets its wall objects: pooled, under `parent`, active, unit scale, at the
// parent's origin.

namespace engine {
class Transform;
}

namespace game {

class ILevelWall;
class ILevelFinishWall;

class ILevelObjectFactory {
 public:
  virtual ~ILevelObjectFactory() = default;
  virtual ILevelWall* CreateWall(engine::Transform& parent) = 0;
  virtual ILevelFinishWall* CreateFinishWall(engine::Transform& parent) = 0;
};

}  // namespace game
