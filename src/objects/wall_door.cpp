#include "src/objects/wall_door.h"

#include "src/audio/game_sounds.h"

namespace game {

void WallDoor::Init(WallPartRef part) {
  WallPart::Init(std::move(part));
  PlaceDoorPiece(_blowEffect);
}

void WallDoor::Blow(float speed) {
  BlowDoorPiece(_blowEffect, speed);
  GameSounds::PlayDoorBurst();
}

}  // namespace game
