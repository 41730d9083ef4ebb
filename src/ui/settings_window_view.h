#pragma once
// The settings panel over the main window: sound, vibration and the two languages.
#include "src/pooling/class_attributes.h"
#include "src/ui/button_listener.h"
#include "src/ui/window_view.h"

namespace game {

class SettingsWindowView : public WindowView {
 public:
  ButtonListener* fadeButton = nullptr;
  ButtonListener* engButton = nullptr;
  ButtonListener* rusButton = nullptr;
  ButtonListener* volumeButton = nullptr;
  ButtonListener* vibrationButton = nullptr;

  // The toggles show their state as the buttons' chosen state.
  void Init(bool isMute, bool hasVibration) {
    if (volumeButton != nullptr) volumeButton->SetChosen(isMute);
    if (vibrationButton != nullptr) vibrationButton->SetChosen(hasVibration);
  }
};

template <>
struct ClassAttributes<SettingsWindowView> {
  static constexpr TemplatePathAttribute templatePath{"Prefabs/Windows/SettingsWindow"};
  static inline const AttributeRegistration<SettingsWindowView> registration;
};

}  // namespace game
