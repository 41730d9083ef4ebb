/*
 * Small helpers from which the interface is built in code. At, Fill and Row describe a place;
 * MakeRect turns a place into an object, and the image, label and button makers build on one
 * another from there. RoundedSprite paints its shapes itself and shares them through a cache, so
 * equal sizes cost one sprite.
 */
#include "src/content/ui/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/scene_object.h"
#include "src/progress/localize.h"
#include "src/ui/button_listener.h"
#include "src/ui/change_element_item.h"

namespace game::ui_layout {

// Both anchors fall on one point of the parent, so the size is absolute and x and y shift the
// centre away from that point.
Place At(float ax, float ay, float width, float height, float x, float y) {
  return Place{{ax, ay}, {ax, ay}, {width, height}, {x, y}, {0.5f, 0.5f}};
}

// The anchors span the whole parent and the size is a difference from that span, so zero means
// exactly the parent's size.
Place Fill() { return Place{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}}; }

// Stretches across the parent's width at one height. The negative width takes the margin off both
// sides: with a parent 1080 wide and a margin of 90 the row is 900 wide.
Place Row(float ay, float height, float margin, float y) {
  return Place{{0.0f, ay}, {1.0f, ay}, {-2.0f * margin, height}, {0.0f, y}, {0.5f, 0.5f}};
}

engine::RectTransform* MakeRect(engine::Transform& parent, const std::string& name, const Place& place) {
  engine::SceneObject* object = engine::SceneObject::Create(name, &parent);
  // Copied from the parent so that a tree built with these helpers stays on the layer of its root.
  object->SetLayer(parent.gameObject().layer());
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->anchorMin = place.anchorMin;
  rect->anchorMax = place.anchorMax;
  rect->pivot = place.pivot;
  rect->sizeDelta = place.size;
  // Set after anchors, pivot and size, since the anchored position is measured from the anchors to
  // the pivot.
  rect->SetAnchoredPosition(place.position);
  return rect;
}

engine::SceneObject& Object(engine::RectTransform* rect) { return rect->gameObject(); }

engine::Image* MakeImage(engine::Transform& parent, const std::string& name, const Place& place,
                         const engine::Color& color, engine::SpritePtr sprite) {
  engine::RectTransform* rect = MakeRect(parent, name, place);
  auto* image = rect->gameObject().AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetSprite(std::move(sprite));
  // Decoration must not swallow touches meant for a button below it; MakeButton turns this back on
  // for its own image.
  image->raycastTarget = false;
  return image;
}

engine::TextLabel* MakeLabel(engine::Transform& parent, const std::string& name, const Place& place,
                             float fontSize, const engine::Color& color, engine::TextAlignment alignment,
                             engine::FontStyle style) {
  engine::RectTransform* rect = MakeRect(parent, name, place);
  auto* label = rect->gameObject().AddComponent<engine::TextLabel>();
  label->fontSize = fontSize;
  label->SetColor(color);
  label->alignment = alignment;
  label->fontStyle = style;
  return label;
}

engine::TextLabel* MakeLocalizedLabel(engine::Transform& parent, const std::string& name, const Place& place,
                                      const std::string& key, float fontSize, const engine::Color& color,
                                      engine::FontStyle style) {
  engine::TextLabel* label =
      MakeLabel(parent, name, place, fontSize, color, engine::TextAlignment::MiddleCenter, style);
  label->gameObject().AddComponent<Localize>()->_key = key;
  return label;
}

ButtonListener* MakeButton(engine::Transform& parent, const std::string& name, const Place& place,
                           const engine::Color& color, bool pressReaction) {
  engine::Image* image = MakeImage(parent, name, place, color);
  image->raycastTarget = true;
  engine::SceneObject& object = image->gameObject();
  auto* button = object.AddComponent<ButtonListener>();
  // The reaction item sits on the button's own object. Without pressReaction the list stays empty
  // until a caller adds items.
  if (pressReaction) button->_elementItems.emplace_back(object.AddComponent<ChangeElementItem>());
  return button;
}

engine::SpritePtr RoundedSprite(engine::Vector2 size, float radius) {
  // The sprite is painted at a quarter of the size in layout units and at least 2 pixels a side. A
  // size of 150 by 72 with radius 36 gives 38 by 18 pixels and r = 9.
  const int w = std::max(2, static_cast<int>(std::lround(size.x / 4.0f)));
  const int h = std::max(2, static_cast<int>(std::lround(size.y / 4.0f)));
  // Limited to half of the shorter side, so that opposite corners cannot overlap; a larger radius
  // ends up as a pill shape.
  const float r = std::min({radius / 4.0f, w * 0.5f, h * 0.5f});
  // Lives as long as the program and keeps each sprite alive. Callers share the result, so
  // changing a returned sprite changes it for all its users; there is no lock around the map.
  static std::map<std::tuple<int, int, int>, engine::SpritePtr> made;
  // The radius enters the key in sixteenths of a pixel, so r = 9 becomes 144. Radii that round to
  // the same value share the sprite painted for the first of them.
  auto key = std::make_tuple(w, h, static_cast<int>(std::lround(r * 16.0f)));
  if (auto it = made.find(key); it != made.end()) return it->second;
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = "rounded_" + std::to_string(w) + "x" + std::to_string(h) + "_" + std::to_string(std::get<2>(key));
  sprite->width = w;
  sprite->height = h;
  // Painted when first drawn: most panels of most windows are never on screen in a headless run.
  sprite->rgba.SetGenerator(static_cast<size_t>(w) * static_cast<size_t>(h), [w, h, r](std::vector<uint32_t>& rgba) {
    rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Distance outside the inner rectangle whose corners are rounded by r; a soft one-pixel edge.
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        // Zero between the rounded ends, growing towards the sides. With w = 38, h = 18 and r = 9,
        // the corner pixel has dx = dy = 8.5, a distance of about 12, and so alpha 0; a pixel
        // halfway along the top has dx = 0 and dy = 8.5, which gives alpha 1.
        const float dx = std::max({r - px, px - (static_cast<float>(w) - r), 0.0f});
        const float dy = std::max({r - py, py - (static_cast<float>(h) - r), 0.0f});
        const float alpha = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
        // White with the coverage in the lowest byte, so the visible colour is left to the image
        // that shows the sprite.
        rgba[static_cast<size_t>(y * w + x)] = 0xFFFFFF00u | static_cast<uint32_t>(alpha * 255.0f);
      }
    }
  });
  made.emplace(key, sprite);
  return sprite;
}

}  // namespace game::ui_layout
