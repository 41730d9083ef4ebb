/*
 * Names the two sides, with fixed values 0 and 1, and flips between them.
 */
#pragma once

#include <cstdint>

namespace game {

enum class GameDirection : int32_t { Left = 0, Right = 1 };

inline GameDirection Opposite(GameDirection d) {
  return d == GameDirection::Left ? GameDirection::Right : GameDirection::Left;
}

}  // namespace game
