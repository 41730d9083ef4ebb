#pragma once
// The one-button notification dialog, with a loading indicator while an operation runs.
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/text_label.h"
#include "src/pooling/class_attributes.h"
#include "src/ui/button_listener.h"
#include "src/ui/e_notification_window_state.h"
#include "src/ui/window_view.h"

namespace game {

class NotificationWindowView : public WindowView {
 public:
  engine::TextLabel* _descriptionText = nullptr;
  ButtonListener* button = nullptr;
  engine::TextLabel* _buttonText = nullptr;
  ButtonListener* fadeButton = nullptr;
  engine::SceneObject* _loadingObj = nullptr;

  // The background never closes the dialog; while processing it is locked as well.
  void Init(const std::string& description, const std::string& buttonText, ENotificationWindowState state) {
    const bool processing = state == ENotificationWindowState::Processing;
    if (_loadingObj != nullptr) _loadingObj->SetActive(processing);
    if (button != nullptr) button->gameObject().SetActive(!processing);
    if (fadeButton != nullptr) fadeButton->SetLocked(processing, true);
    if (_descriptionText != nullptr) _descriptionText->SetText(description);
    if (_buttonText != nullptr) _buttonText->SetText(buttonText);
  }
};

template <>
struct ClassAttributes<NotificationWindowView> {
  static constexpr TemplatePathAttribute templatePath{"Prefabs/Windows/NotificationWindow"};
  static inline const AttributeRegistration<NotificationWindowView> registration;
};

}  // namespace game
