/*
 * Takes walls from ObjectCreator under the given parent and passes on a null result as it is;
 * neither call runs Init, which is left to the caller.
 */
#include "src/objects/pooled_level_object_factory.h"

#include "src/objects/finish_wall.h"
#include "src/pooling/object_creator.h"
#include "src/objects/wall.h"

namespace game {

ILevelWall* PooledLevelObjectFactory::CreateWall(engine::Transform& parent) {
  return ObjectCreator::CreateFromTemplate<Wall>(&parent, nullptr, true, true, true);
}

ILevelFinishWall* PooledLevelObjectFactory::CreateFinishWall(engine::Transform& parent) {
  return ObjectCreator::CreateFromTemplate<FinishWall>(&parent, nullptr, true, true, true);
}

}  // namespace game
