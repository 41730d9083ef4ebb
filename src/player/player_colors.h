#pragma once
// The colours of the current world that the player's trail and halo take.
#include <array>
#include <functional>
#include <optional>

#include "engine/core/math.h"

namespace game {

struct PlayerColors {
  engine::Color allowColor;
  engine::Color sideParticlesColor;
  engine::Color middleParticlesColor;
  // The world's seven colours: background top, mid, bottom, allow, wrong, side, middle.
  std::array<engine::Color, 7> Colors;
};

}  // namespace game
