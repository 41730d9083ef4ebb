#pragma once
// The gameplay colours of the current world: doors and bursts take PlayerColor, obstacles
// WrongColor. Both stay transparent black until a world is first applied.
#include "engine/core/math.h"

namespace game {

class ColorController {
 public:
  static inline engine::Color PlayerColor = engine::Color::Clear();
  static inline engine::Color WrongColor = engine::Color::Clear();
};

}  // namespace game
