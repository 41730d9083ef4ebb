// The start-up pools name the level objects, so their list lives with them rather than in
// the pooling layer below.
#include "src/objects/broken_wall_door.h"
#include "src/objects/broken_wall_door_second.h"
#include "src/objects/wall.h"
#include "src/objects/wall_door.h"
#include "src/objects/wall_obstacle.h"
#include "src/pooling/objects_pool.h"

namespace game {

void ObjectsPool::InitPool() {
  // The start-up pools, in this order, so that a level's walls never wait for instantiation.
  CreateAndFillSceneObjectPool<Wall>();
  CreateAndFillSceneObjectPool<WallDoor>();
  CreateAndFillSceneObjectPool<WallObstacle>();
  CreateAndFillSceneObjectPool<BrokenWallDoor>();
  CreateAndFillSceneObjectPool<BrokenWallDoorSecond>();
}

}  // namespace game
