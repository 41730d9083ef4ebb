/*
 * Colours and places the finish wall's door, then shatters it through WallPart's door helpers.
 */
#include "src/objects/wall_finish_door.h"

namespace game {

void WallFinishDoor::Init(const WallPartRef& part) {
  WallPart::Init(part);
  PlaceDoorPiece(_blowEffect);
}

void WallFinishDoor::Blow(float speed) { BlowDoorPiece(_blowEffect, speed); }

}  // namespace game
