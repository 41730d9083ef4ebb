/*
 * Stores the record, then stretches the mesh over it; a null record moves nothing.
 */
#include "src/objects/wall_finish_obstacle.h"

#include "src/level/wall_part_data.h"

namespace game {

void WallFinishObstacle::Init(const WallPartRef& part) {
  WallPart::Init(part);
  if (part != nullptr) PlaceStretched(*part);
}

}  // namespace game
