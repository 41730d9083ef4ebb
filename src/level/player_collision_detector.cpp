#include "src/level/player_collision_detector.h"

#include "engine/core/transform.h"
#include "src/core/main_constants.h"
#include "src/level/level_collision_handler.h"
#include "src/level/level_finish_wall.h"
#include "src/level/level_parts_getter.h"
#include "src/level/level_wall.h"
#include "src/level/wall_data.h"

namespace game {

void PlayerCollisionDetector::Init(ILevelPartsGetter& partsGetter, ILevelCollisionHandler& levelCollisionHandler) {
  _partsGetter = &partsGetter;
  _levelCollisionHandler = &levelCollisionHandler;
}

void PlayerCollisionDetector::DetectCollision(const engine::Vector3& currentPosition) {
  if (_partsGetter == nullptr || _levelCollisionHandler == nullptr) return;
  // The player's front; a wall counts as reached half a unit before it.
  const float pz = currentPosition.z + 0.5f;

  if (ILevelFinishWall* finishWall = _partsGetter->GetFinishWall()) {
    if (pz >= finishWall->GetTransform().position().z - 0.5f) {
      _levelCollisionHandler->OnFinishWall(*finishWall, currentPosition.x);
      return;
    }
  }

  ILevelWall* reached = nullptr;
  for (ILevelWall* wall : _partsGetter->GetWalls()) {
    WallData* data = wall->GetData().get();
    if (!data->isPassed && pz >= wall->GetTransform().position().z - 0.5f) {
      data->isPassed = true;
      reached = wall;
      break;
    }
  }
  if (reached == nullptr) return;

  ILevelWallDoor* door = reached->GetDoor();
  const float dx = door->GetTransform().position().x;
  const float px = currentPosition.x;
  if (dx <= px && px <= dx + MainConstants::WallWidth) {
    _levelCollisionHandler->OnDoor(*door);
  } else if (px < dx) {
    _levelCollisionHandler->OnObstacle(*reached->GetLeftObstacle(), reached->GetData(), px);
  } else {
    _levelCollisionHandler->OnObstacle(*reached->GetRightObstacle(), reached->GetData(), px);
  }
}

}  // namespace game
