#pragma once
// A sprite (or a flat colour when it has none) filling its element's rectangle, tinted by the
// graphic colour. A filled image shows only `fillAmount` of itself from the fill origin.
#include <utility>

#include "engine/render/graphic.h"
#include "engine/render/sprite.h"
#include "engine/ui/raycast_target.h"

namespace engine {

class Image : public Graphic, public IRaycastTarget {
 public:
  enum class Type { Simple, Filled };
  // Horizontal fills from the left, Vertical from the bottom.
  enum class FillMethod { Horizontal, Vertical };

  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }

  RaycastTargetSwitch raycastTarget{*this, true};
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  bool IsRaycastTarget() const override { return raycastTarget; }

 private:
  SpritePtr sprite_;
  float fillAmount_ = 1.0f;
};

}  // namespace engine
