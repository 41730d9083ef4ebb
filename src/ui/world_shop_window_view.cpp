/*
 * Handles the shop's layout and colours, while the controller decides which worlds fill it. Init
 * and InitColors run on each opening, and LateUpdate keeps refitting the scroll height as the
 * columns change.
 */
#include "src/ui/world_shop_window_view.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "src/pooling/object_creator.h"
#include "src/visuals/color_controller.h"

namespace game {

void WorldShopWindowView::Init() {
  const engine::Vector2 position = _content->anchoredPosition();
  _content->SetAnchoredPosition({position.x, 0.0f});
}

void WorldShopWindowView::InitColors() {
  const engine::Color color = ColorController::PlayerColor;
  ColorController::ApplyColors(_playerColorImages, color);
  // At 0.75 a channel of 0.8 becomes 0.6, and alpha becomes 1.
  ColorController::ApplyColors(_playerTintedColorImages, ColorController::ApplyColorTint(color, 0.75f));
}

WorldElement* WorldShopWindowView::CreateWorldElement(bool isLeft) {
  engine::Transform* parent = isLeft ? &_leftElementsContainer->transform() : &_rightElementsContainer->transform();
  return ObjectCreator::CreateFromTemplate<WorldElement>(parent, nullptr, true, true, true);
}

void WorldShopWindowView::LateUpdate() {
  // Columns of 900 and 600 give a content height of 900.
  const float height = std::max(_leftElementsContainer->sizeDelta.y, _rightElementsContainer->sizeDelta.y);
  _content->sizeDelta.y = height;
}

}  // namespace game
