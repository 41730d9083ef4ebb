#include "src/objects/wall_obstacle_part.h"

#include "engine/core/scene_object.h"
#include "src/level/wall_part_data.h"

namespace game {

void WallObstaclePart::Init(WallPartRef part) {
  WallPart::Init(part);
  if (part == nullptr) return;
  _localPosition = {part->position, 0.0f, 0.0f};
  _localScale = {part->width, 1.0f, 1.0f};
  // Deactivating the piece stops its own refresh; the obstacle refits it when the width grows.
  if (gameObject().activeSelf() != (part->width > 0.0f)) gameObject().SetActive(part->width > 0.0f);
  engine::Transform* t = cachedTransform();
  t->SetLocalScale(_localScale);
  t->SetLocalPosition(_localPosition);
}

void WallObstaclePart::Blow(float speed) { SpawnBrokenDoor(speed, false); }

}  // namespace game
