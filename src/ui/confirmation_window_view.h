/*
 * Holds the dialog's label and three buttons, which ConfirmationWindow fills and wires, together
 * with the prefab path registered for this view.
 */
#pragma once
// The confirm / cancel dialog.
#include "engine/ui/text_label.h"
#include "src/pooling/class_attributes.h"
#include "src/ui/button_listener.h"
#include "src/ui/window_view.h"

namespace game {

class ConfirmationWindowView : public WindowView {
 public:
  engine::TextLabel* _descriptionText = nullptr;
  ButtonListener* confirmButton = nullptr;
  ButtonListener* cancelButton = nullptr;
  // Closes the dialog without running either answer, unlike cancelButton.
  ButtonListener* fadeButton = nullptr;
};

template <>
struct ClassAttributes<ConfirmationWindowView> {
  // Has to match the prefab's location, as it is a plain string the compiler cannot check.
  static constexpr TemplatePathAttribute templatePath{"Prefabs/Windows/ConfirmationWindow"};
  static inline const AttributeRegistration<ConfirmationWindowView> registration;
};

}  // namespace game
