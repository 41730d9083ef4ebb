#pragma once
// The spawner's source of wall objects: the scene's pools, through ObjectCreator.
#include "src/level/level_object_factory.h"

namespace game {

class PooledLevelObjectFactory : public ILevelObjectFactory {
 public:
  ILevelWall* CreateWall(engine::Transform& parent) override;
  ILevelFinishWall* CreateFinishWall(engine::Transform& parent) override;
};

}  // namespace game
