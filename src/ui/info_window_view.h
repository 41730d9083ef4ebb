/*
 * Holds the button that closes the page and the labels InfoWindow tints, with the prefab path
 * registered for the view.
 */
#pragma once
// The how-to-play page.
#include <vector>

#include "engine/ui/text_label.h"
#include "src/pooling/class_attributes.h"
#include "src/ui/button_listener.h"
#include "src/ui/window_view.h"

namespace game {

class InfoWindowView : public WindowView {
 public:
  ButtonListener* fadeButton = nullptr;
  // Recoloured at every opening, so a changed player colour shows next time.
  std::vector<engine::TextLabel*> _playerColorLabels;
};

template <>
struct ClassAttributes<InfoWindowView> {
  static constexpr TemplatePathAttribute templatePath{"Prefabs/Windows/InfoWindow"};
  static inline const AttributeRegistration<InfoWindowView> registration;
};

}  // namespace game
