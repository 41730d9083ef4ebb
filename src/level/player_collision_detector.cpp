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

  // A piece whose template did not load is missing: judge what is there and let the player
  // through where nothing stands. The door record still says where the gap is.
  ILevelWallDoor* door = reached->GetDoor();
  ILevelWallObstacle* left = reached->GetLeftObstacle();
  ILevelWallObstacle* right = reached->GetRightObstacle();
  const std::shared_ptr<WallData>& data = reached->GetData();
  const bool hasObstacle = left != nullptr || right != nullptr;
  if (door == nullptr && (!hasObstacle || data->doorData == nullptr)) return;
  const float dx = door != nullptr ? door->GetTransform().position().x
                                   : reached->GetTransform().position().x + data->doorData->position;
  const float px = currentPosition.x;
  if (dx <= px && px <= dx + MainConstants::WallWidth) {
    if (door != nullptr) _levelCollisionHandler->OnDoor(*door);
  } else if (px < dx) {
    if (left != nullptr) _levelCollisionHandler->OnObstacle(*left, data, px);
  } else if (right != nullptr) {
    _levelCollisionHandler->OnObstacle(*right, data, px);
  }
}

}  // namespace game
