#pragma once
// The one-button notification dialog, with a loading indicator while an operation runs.
#include "engine/ui/text_label.h"
#include "src/pooling/class_attributes.h"
#include "src/ui/button_listener.h"
#include "src/ui/window_view.h"

namespace game {

class NotificationWindowView : public WindowView {
 public:
  engine::TextLabel* _descriptionText = nullptr;
  ButtonListener* button = nullptr;
  engine::TextLabel* _buttonText = nullptr;
  ButtonListener* fadeButton = nullptr;
  engine::SceneObject* _loadingObj = nullptr;
};

template <>
struct ClassAttributes<NotificationWindowView> {
  static constexpr TemplatePathAttribute templatePath{"Prefabs/Windows/NotificationWindow"};
  static inline const AttributeRegistration<NotificationWindowView> registration;
};

}  // namespace game
