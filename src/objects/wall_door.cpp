/*
 * Init sets up the part before placing the door piece; Blow bursts that piece and plays the sound.
 */
#include "src/objects/wall_door.h"

#include "src/audio/game_sounds.h"

namespace game {

void WallDoor::Init(const WallPartRef& part) {
  WallPart::Init(part);
  PlaceDoorPiece(_blowEffect);
}

void WallDoor::Blow(float speed) {
  BlowDoorPiece(_blowEffect, speed);
  GameSounds::PlayDoorBurst();
}

}  // namespace game
