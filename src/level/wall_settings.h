#pragma once
// How one wall stands and moves, fixed at generation.
#include "src/level/game_direction.h"

namespace game {

struct WallSettings {
  int wallPosition = 0;      // depth along the level
  float movingSpeed = 0.0f;  // sideways door speed
  bool isMoving = false;
  int patternIndex = 0;      // 0 for ordinary walls and a pattern's first wall
  GameDirection movingDirection = GameDirection::Left;
};

}  // namespace game
