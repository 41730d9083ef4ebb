#include "src/objects/wall_obstacle_part.h"

#include "engine/core/scene_object.h"
#include "src/level/wall_part_data.h"

namespace game {

void WallObstaclePart::Init(const WallPartRef& part) {
  WallPart::Init(part);
  if (part == nullptr) return;
  // Deactivating the piece stops its own refresh; the obstacle refits it when the width grows.
  const bool shown = part->width > 0.0f;
  if (gameObject().activeSelf() != shown) gameObject().SetActive(shown);
  PlaceStretched(*part);
}

void WallObstaclePart::Blow(float speed) { SpawnBrokenDoor(speed, false); }

}  // namespace game
