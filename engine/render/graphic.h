#pragma once
// Anything drawn with one tint colour: sprites, interface images, text labels. Animations and
// world themes recolour these without knowing which kind they hold.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Graphic : public Component {
 public:
  const Color& color() const { return color_; }
  virtual void SetColor(const Color& color) { color_ = color; }
  void SetAlpha(float alpha) { SetColor(color_.WithAlpha(alpha)); }

 protected:
  Color color_ = Color::White();
};

}  // namespace engine
