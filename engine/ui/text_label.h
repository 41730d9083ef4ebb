#pragma once
// A UTF-8 text drawn inside its element's rectangle in the graphic colour. Sizes are in canvas
// reference units; the front end wraps at the rectangle's width and aligns as told.
#include <string>

#include "engine/render/graphic.h"
#include "engine/ui/raycast_target.h"

namespace engine {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle { Normal, Bold };

class TextLabel : public Graphic, public IRaycastTarget {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  float fontSize = 36.0f;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  FontStyle fontStyle = FontStyle::Normal;
  bool wrap = true;
  // Labels usually sit on a button's own image; letting them catch the pointer would only
  // split the button's hit area.
  RaycastTargetSwitch raycastTarget{*this, false};

  bool IsRaycastTarget() const override { return raycastTarget; }

 private:
  std::string text_;
};

}  // namespace engine
