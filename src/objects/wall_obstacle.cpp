#include "src/objects/wall_obstacle.h"

#include "src/core/main_constants.h"
#include "src/level/wall_part_data.h"
#include "src/pooling/object_creator.h"
#include "src/objects/wall_obstacle_part.h"

namespace game {
namespace {

// An obstacle narrower than the hole gives crossed bounds, which std::clamp must not see. Below
// the low bound gives it, anything else is capped by the high one: the hole then ends at the
// obstacle's right edge, next to the door, rather than covering the door.
float Clamp(float v, float lo, float hi) {
  if (v < lo) return lo;
  return v > hi ? hi : v;
}

}  // namespace

void WallObstacle::Init(const WallPartRef& obstacle) {
  data = obstacle;
  const float p = obstacle->position;
  const float w = obstacle->width;
  WallPartRef hole = NewWallPartRecord(p, 0.0f, 0);
  _door = ObjectCreator::CreateFromTemplate<WallObstaclePart>(cachedTransform(), nullptr, true, true, true);
  if (_door != nullptr) _door->Init(hole);
  WallPartRef left = NewWallPartRecord(p, hole->position - p, 0);
  const float holeEnd = hole->position + hole->width;
  WallPartRef right = NewWallPartRecord(holeEnd, p + w - holeEnd, 0);
  _leftObstacle = ObjectCreator::CreateFromTemplate<WallObstaclePart>(cachedTransform(), nullptr, true, true, true);
  if (_leftObstacle != nullptr) _leftObstacle->Init(left);
  _rightObstacle = ObjectCreator::CreateFromTemplate<WallObstaclePart>(cachedTransform(), nullptr, true, true, true);
  if (_rightObstacle != nullptr) _rightObstacle->Init(right);
}

// The pieces share one template: without it there are none to refit.
bool WallObstacle::HasPieces() const {
  return _door != nullptr && _leftObstacle != nullptr && _rightObstacle != nullptr;
}

void WallObstacle::RefitSides(const WallPartData& hole) {
  const float p = data->position;
  const float w = data->width;
  const float holeEnd = hole.position + hole.width;
  _leftObstacle->GetPartData()->Init(p, hole.position - p, 0);
  _leftObstacle->Refresh();
  _rightObstacle->GetPartData()->Init(holeEnd, p + w - holeEnd, 0);
  _rightObstacle->Refresh();
}

void WallObstacle::UpdateObstacle(const WallPartRef& obstacle) {
  data = obstacle;
  if (!HasPieces()) return;
  WallPartData& hole = *_door->GetPartData();
  hole.position = Clamp(hole.position, data->position, data->position + data->width - hole.width);
  hole.score = 0;
  _door->Refresh();
  RefitSides(hole);
}

void WallObstacle::Move(float playerPosition) {
  if (!HasPieces()) return;
  const float p = data->position;
  const float w = data->width;
  WallPartData& hole = *_door->GetPartData();
  hole.position = Clamp(MainConstants::LevelWidth * 0.5f - MainConstants::WallWidth * 0.5f + playerPosition, p,
                           p + w - MainConstants::WallWidth);
  hole.width = MainConstants::WallWidth;
  _door->Refresh();
  RefitSides(hole);
}

void WallObstacle::Blow(float speed, float playerPosition) {
  Move(playerPosition);
  if (HasPieces()) _door->Blow(speed);
}

void WallObstacle::Destroy() {
  if (_door != nullptr) _door->Destroy();
  if (_leftObstacle != nullptr) _leftObstacle->Destroy();
  if (_rightObstacle != nullptr) _rightObstacle->Destroy();
  _door = _leftObstacle = _rightObstacle = nullptr;
  data = nullptr;
  ObjectCreator::DisableSceneObject(this);
}

}  // namespace game
