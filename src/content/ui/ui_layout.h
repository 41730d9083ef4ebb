#pragma once
// Small helpers for laying out window views in code the way an editor would: rectangles,
// images, labels and buttons with a press reaction, all in the 1080 x 1920 reference canvas.
#include <string>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class ButtonListener;

namespace ui_layout {

// The interface palette; world colours come on top at run time.
inline constexpr engine::Color kPanel{0.05f, 0.04f, 0.12f, 0.88f};
inline constexpr engine::Color kFade{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr engine::Color kText{0.96f, 0.96f, 1.0f, 1.0f};
inline constexpr engine::Color kDimText{0.72f, 0.72f, 0.82f, 1.0f};
inline constexpr engine::Color kButton{0.16f, 0.14f, 0.30f, 0.95f};
inline constexpr engine::Color kInvisible{0.0f, 0.0f, 0.0f, 0.0f};

struct Place {
  engine::Vector2 anchorMin{0.5f, 0.5f};
  engine::Vector2 anchorMax{0.5f, 0.5f};
  engine::Vector2 size{100.0f, 100.0f};
  engine::Vector2 position{0.0f, 0.0f};
  engine::Vector2 pivot{0.5f, 0.5f};
};

// Anchored at one point of the parent (0..1 each way), with a fixed size.
Place At(float ax, float ay, float width, float height, float x = 0.0f, float y = 0.0f);
// Fills the parent.
Place Fill();
// Spans the parent's width at height fraction `ay`, inset by `margin` on both sides.
Place Row(float ay, float height, float margin = 60.0f, float y = 0.0f);

engine::RectTransform* MakeRect(engine::Transform& parent, const std::string& name, const Place& place);
engine::SceneObject& Object(engine::RectTransform* rect);
engine::Image* MakeImage(engine::Transform& parent, const std::string& name, const Place& place,
                         const engine::Color& color, engine::SpritePtr sprite = nullptr);
engine::TextLabel* MakeLabel(engine::Transform& parent, const std::string& name, const Place& place,
                             float fontSize, const engine::Color& color = kText,
                             engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter,
                             engine::FontStyle style = engine::FontStyle::Normal);
// A label that shows a localisation key and follows language changes.
engine::TextLabel* MakeLocalizedLabel(engine::Transform& parent, const std::string& name, const Place& place,
                                      const std::string& key, float fontSize, const engine::Color& color = kText,
                                      engine::FontStyle style = engine::FontStyle::Normal);
// An image that catches the pointer, a ButtonListener and, unless `pressReaction` is off, the
// default reaction: 95 % scale while pressed.
ButtonListener* MakeButton(engine::Transform& parent, const std::string& name, const Place& place,
                           const engine::Color& color, bool pressReaction = true);

// A white rounded rectangle for an element of `size` reference units with corners of `radius`,
// drawn at a quarter of the reference resolution; made once per size.
engine::SpritePtr RoundedSprite(engine::Vector2 size, float radius);
// A square one of `pixels` pixels with corners of `radius` pixels.
inline engine::SpritePtr RoundedSprite(int pixels, int radius) {
  return RoundedSprite({pixels * 4.0f, pixels * 4.0f}, radius * 4.0f);
}

}  // namespace ui_layout
}  // namespace game
