/*
 * Runs a wall around one shared WallData record. Init takes three pieces from the pool and hands
 * each its part record; on a moving wall, Update calls Move, which changes the door record, has
 * the obstacle records refitted and pushes all three to the pieces through UpdateWall. Speed and
 * direction are copied at Init, so a bounce changes the wall's own direction and not the record's
 * settings.
 */
#include "src/objects/wall.h"

#include <cmath>

#include "engine/core/time.h"
#include "src/core/main_constants.h"
#include "src/level/wall_data.h"
#include "src/pooling/object_creator.h"
#include "src/objects/wall_door.h"
#include "src/objects/wall_obstacle.h"

namespace game {

// A piece whose template is missing comes back null (logged by the creator); the wall then
// goes without it rather than crashing.
void Wall::Init(std::shared_ptr<WallData> wallData) {
  // The settings are read before the pointer is moved into the member, which leaves wallData
  // empty.
  _wallSpeed = wallData->settings.movingSpeed;
  _movingDirection = wallData->settings.movingDirection;
  data = std::move(wallData);
  _door = ObjectCreator::CreateFromTemplate<WallDoor>(cachedTransform(), nullptr, true, true, true);
  if (_door != nullptr) _door->Init(data->doorData);
  _leftObstacle = ObjectCreator::CreateFromTemplate<WallObstacle>(cachedTransform(), nullptr, true, true, true);
  if (_leftObstacle != nullptr) _leftObstacle->Init(data->leftObstacleData);
  _rightObstacle = ObjectCreator::CreateFromTemplate<WallObstacle>(cachedTransform(), nullptr, true, true, true);
  if (_rightObstacle != nullptr) _rightObstacle->Init(data->rightObstacleData);
}

void Wall::UpdateWall(const std::shared_ptr<WallData>& wallData) {
  if (wallData != data) data = wallData;
  if (_door != nullptr) _door->Init(wallData->doorData);
  if (_leftObstacle != nullptr) _leftObstacle->UpdateObstacle(wallData->leftObstacleData);
  if (_rightObstacle != nullptr) _rightObstacle->UpdateObstacle(wallData->rightObstacleData);
}

void Wall::Move(float distance) {
  if (data == nullptr || data->doorData == nullptr) return;
  const float bx = MainConstants::DoorBounds.x;
  const float by = MainConstants::DoorBounds.y;
  const float span = by - bx;
  const float position = data->doorData->position;
  const float a = _movingDirection == GameDirection::Right ? position + distance : position - distance;
  float next = a;
  // Folds an overshoot back between the bounds, one turn per whole span. With bounds 1 and 5, a
  // door at 4 going right by 3 aims at 7: over 2, no whole span, so it ends at 5 - 2 = 3 heading
  // left. Going by 7 it aims at 11: over 6, one whole span and 2 left, so it ends at 1 + 2 = 3
  // heading right.
  if (a < bx || a > by) {
    const float over = a < bx ? bx - a : a - by;
    const auto turns = static_cast<long long>(std::floor(over / span));
    const float rest = std::fmod(over, span);
    const bool even = turns % 2 == 0;
    if (a < bx) {
      _movingDirection = even ? GameDirection::Right : GameDirection::Left;
      next = even ? bx + rest : by - rest;
    } else {
      _movingDirection = even ? GameDirection::Left : GameDirection::Right;
      next = even ? by - rest : bx + rest;
    }
  }
  data->doorData->position = next;
  // The door's new position must be stored first, since the obstacle widths are worked out from
  // it.
  data->UpdateData(*data->doorData);
  UpdateWall(data);
}

void Wall::Update() {
  if (data != nullptr && data->settings.isMoving) Move(_wallSpeed * engine::Time::deltaTime());
}

ILevelWallDoor* Wall::GetDoor() { return _door; }
ILevelWallObstacle* Wall::GetLeftObstacle() { return _leftObstacle; }
ILevelWallObstacle* Wall::GetRightObstacle() { return _rightObstacle; }

void Wall::Destroy() {
  if (_leftObstacle != nullptr) _leftObstacle->Destroy();
  if (_door != nullptr) _door->Destroy();
  if (_rightObstacle != nullptr) _rightObstacle->Destroy();
  _leftObstacle = _rightObstacle = nullptr;
  _door = nullptr;
  // The door record went back with the door.
  if (data != nullptr) {
    data->doorData = nullptr;
    ObjectCreator::DisableObject(std::move(data));
  }
  // Leaves the member empty whatever DisableObject did with its argument, so Update and Move do
  // nothing afterwards.
  data.reset();
  ObjectCreator::DisableSceneObject(this);
}

}  // namespace game
