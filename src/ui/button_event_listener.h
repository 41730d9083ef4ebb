#pragma once
// The registry of button callbacks: one callback per button, delivered only while all buttons are
// interactive (or the button is an exception for the blocked period). The league promotion
// blocks every button of every window through this one switch.
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reset_on_restart.h"
#include "src/core/common.h"
#include "src/ui/button_listener.h"
#include "src/ui/e_button_action.h"

namespace game {

class ButtonEventListener {
 public:
  // Replaces any earlier registration of the button.
  static void SetFunctionToButton(ButtonListener* button, EmptyDelegate callback, EButtonAction buttonAction);
  // The same for the ButtonListener on the component's object.
  static void SetFunctionToButton(engine::Component* component, EmptyDelegate callback, EButtonAction buttonAction);
  static void RemoveFunctionsFromButton(ButtonListener* button);

  static bool AllButtonsInteractive() { return _allButtonInteractive; }
  // Back to true also ends the exceptions: they last one blocked period.
  static void SetAllButtonsInteractive(bool value);

  static void AddExceptionButton(ButtonListener* button);
  static void AddExceptionButton(const std::vector<ButtonListener*>& buttons);

  // Forgets every registration and exception and makes all buttons interactive.
  static void Reset();
  static inline const engine::ResetOnRestart resetOnRestart{&Reset};

 private:
  using Key = std::pair<uint32_t, uint32_t>;
  struct Registration {
    engine::Handle<ButtonListener> button;
    EmptyDelegate callback;
  };
  static Key KeyOf(const ButtonListener* button) { return {button->id().index, button->id().generation}; }
  static void Forward(Key key);
  static bool IsException(const ButtonListener* button);

  static inline std::optional<std::vector<engine::Handle<ButtonListener>>> _exceptionButtonsForDisable;
  // False until the loading screen's Reset: nothing works before the game has started.
  static inline bool _allButtonInteractive = false;
  static inline std::map<Key, Registration> _buttons;
};

}  // namespace game
