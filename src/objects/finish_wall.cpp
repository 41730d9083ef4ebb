/*
 * Builds the finish wall from three pooled pieces, a door between two obstacles, each with its own
 * part record. Blow has Move slide the door to the player and refit the obstacles before the door
 * bursts, and Destroy gives back the pieces, then the wall.
 */
#include "src/objects/finish_wall.h"

#include <algorithm>

#include "src/core/main_constants.h"
#include "src/level/wall_part_data.h"
#include "src/pooling/object_creator.h"
#include "src/objects/wall_finish_door.h"
#include "src/objects/wall_finish_obstacle.h"

namespace game {

void FinishWall::Init() {
  WallPartRef door = NewWallPartRecord(0.0f, MainConstants::WallWidth, 0);
  _door = ObjectCreator::CreateFromTemplate<WallFinishDoor>(cachedTransform(), nullptr, true, true, true);
  if (_door != nullptr) _door->Init(door);
  // With the door at 0 this obstacle starts with no width, and the right one covers everything
  // beyond the door.
  WallPartRef left = NewWallPartRecord(0.0f, door->position, 0);
  const float doorEnd = door->position + door->width;
  WallPartRef right = NewWallPartRecord(doorEnd, MainConstants::LevelWidth - doorEnd, 0);
  _leftObstacle = ObjectCreator::CreateFromTemplate<WallFinishObstacle>(cachedTransform(), nullptr, true, true, true);
  if (_leftObstacle != nullptr) _leftObstacle->Init(left);
  _rightObstacle = ObjectCreator::CreateFromTemplate<WallFinishObstacle>(cachedTransform(), nullptr, true, true, true);
  if (_rightObstacle != nullptr) _rightObstacle->Init(right);
}

void FinishWall::Move(float playerPosition) {
  // A piece whose template is missing was never made (the creator logged it).
  if (_door == nullptr || _leftObstacle == nullptr || _rightObstacle == nullptr) return;
  WallPartData& door = *_door->GetPartData();
  // Player X counts from the corridor's centre, while the record holds a left edge counted from
  // its left side. If LevelWidth were 10 and WallWidth 2, a player at 1 would give 5 - 1 + 1 = 5,
  // a door from 5 to 7 centred on 6.
  door.position = std::clamp(MainConstants::LevelWidth * 0.5f - MainConstants::WallWidth * 0.5f + playerPosition,
                             MainConstants::ObstacleBounds.x, MainConstants::ObstacleBounds.y);
  _door->Refresh();
  const float doorEnd = door.position + door.width;
  _leftObstacle->GetPartData()->Init(0.0f, door.position, 0);
  _rightObstacle->GetPartData()->Init(doorEnd, MainConstants::LevelWidth - doorEnd, 0);
  _leftObstacle->Refresh();
  _rightObstacle->Refresh();
}

void FinishWall::Blow(float speed, float playerPosition) {
  Move(playerPosition);
  // Move does nothing when a piece is missing, but a door that exists still bursts where it
  // stands.
  if (_door != nullptr) _door->Blow(speed);
}

void FinishWall::Destroy() {
  if (_door != nullptr) _door->Destroy();
  if (_leftObstacle != nullptr) _leftObstacle->Destroy();
  if (_rightObstacle != nullptr) _rightObstacle->Destroy();
  _door = nullptr;
  _leftObstacle = _rightObstacle = nullptr;
  ObjectCreator::DisableSceneObject(this);
}

}  // namespace game
