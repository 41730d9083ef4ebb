#pragma once
// The developer menu: jump to a level, own or drop every world, wipe the progress. No controller
// opens it in the shipped game; it is laid out so a developer can wire one.
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text_input.h"
#include "src/pooling/class_attributes.h"
#include "src/ui/button_listener.h"
#include "src/ui/window_view.h"

namespace game {

class CheatMenuWindowView : public WindowView {
 public:
  engine::TextInput* _levelInput = nullptr;
  engine::Image* fade = nullptr;
  ButtonListener* applyLevelBtn = nullptr;
  ButtonListener* unlockAllWorldsBtn = nullptr;
  ButtonListener* lockAllWorldsBtn = nullptr;
  ButtonListener* clearProgressBtn = nullptr;

  std::string GetLevelInputValue() const { return _levelInput != nullptr ? _levelInput->text() : std::string(); }
};

template <>
struct ClassAttributes<CheatMenuWindowView> {
  static constexpr TemplatePathAttribute templatePath{"Prefabs/Windows/CheatMenuWindow"};
  static inline const AttributeRegistration<CheatMenuWindowView> registration;
};

}  // namespace game
