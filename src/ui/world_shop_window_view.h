#pragma once
// The world shop: every world as a tile in a two-column scroll list.
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/pooling/class_attributes.h"
#include "src/ui/button_listener.h"
#include "src/ui/window_view.h"
#include "src/ui/world_element.h"

namespace game {

class WorldShopWindowView : public WindowView {
 public:
  ButtonListener* closeBtn = nullptr;
  ButtonListener* fadeBtn = nullptr;
  engine::RectTransform* _content = nullptr;
  engine::RectTransform* _leftElementsContainer = nullptr;
  engine::RectTransform* _rightElementsContainer = nullptr;
  std::vector<engine::Image*> _playerColorImages;
  std::vector<engine::Image*> _playerTintedColorImages;

  // The list starts at the top.
  void Init();
  void InitColors();
  WorldElement* CreateWorldElement(bool isLeft);

  // The scrolled content is as tall as the taller column.
  void LateUpdate() override;
};

template <>
struct ClassAttributes<WorldShopWindowView> {
  static constexpr TemplatePathAttribute templatePath{"Prefabs/Windows/WorldShopWindow"};
  static inline const AttributeRegistration<WorldShopWindowView> registration;
};

}  // namespace game
