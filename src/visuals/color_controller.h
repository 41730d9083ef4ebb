#pragma once
// The gameplay colours of the current world: doors and bursts take PlayerColor, obstacles
// WrongColor. Both stay transparent black until a world is first applied.
#include <algorithm>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace game {

class ColorController {
 public:
  static inline engine::Color PlayerColor = engine::Color::Clear();
  static inline engine::Color WrongColor = engine::Color::Clear();

  // Empty slots (an element the layout left out) are skipped.
  static void ApplyColors(const std::vector<engine::Image*>& images, const engine::Color& color) {
    for (engine::Image* image : images) {
      if (image != nullptr) image->SetColor(color);
    }
  }
  static void ApplyColors(const std::vector<engine::TextLabel*>& labels, const engine::Color& color) {
    for (engine::TextLabel* label : labels) {
      if (label != nullptr) label->SetColor(color);
    }
  }
  // Darker (tint below 1) and always opaque.
  static engine::Color ApplyColorTint(const engine::Color& startColor, float tint) {
    return {std::max(startColor.r * tint, 0.0f), std::max(startColor.g * tint, 0.0f),
            std::max(startColor.b * tint, 0.0f), 1.0f};
  }
};

}  // namespace game
