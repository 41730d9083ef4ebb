#include "src/objects/wall_finish_obstacle.h"

#include "src/level/wall_part_data.h"

namespace game {

void WallFinishObstacle::Init(WallPartRef part) {
  WallPart::Init(part);
  if (part == nullptr) return;
  _localPosition = {part->position, 0.0f, 0.0f};
  _localScale = {part->width, 1.0f, 1.0f};
  engine::Transform* t = cachedTransform();
  t->SetLocalScale(_localScale);
  t->SetLocalPosition(_localPosition);
}

}  // namespace game
