/*
 * Routes button events to one callback per button through a static map keyed by the button's id.
 * Registering stores the callback and adds a forwarder, holding only the key, to the chosen event.
 * When the event fires, the forwarder looks up the callback, checks the global switch and the
 * exceptions, and then calls it. Erasing the map entry is therefore enough to make a forwarder do
 * nothing.
 */
#include "src/ui/button_event_listener.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace game {

void ButtonEventListener::SetFunctionToButton(ButtonListener* button, EmptyDelegate callback,
                                              EButtonAction buttonAction) {
  if (engine::Handle<ButtonListener>(button).Get() == nullptr) {
    engine::Log::Error("BUTTON IS NULL");
    return;
  }
  const Key key = KeyOf(button);
  // The old forwarder has the same key and would find the new callback: a button registered twice
  // for Click would run it twice per click.
  if (_buttons.contains(key)) RemoveFunctionsFromButton(button);
  _buttons[key] = Registration{engine::Handle<ButtonListener>(button), std::move(callback)};
  auto forward = [key] { Forward(key); };
  switch (buttonAction) {
    case EButtonAction::Click: button->onClick += forward; break;
    case EButtonAction::MouseDown: button->onDown += forward; break;
    case EButtonAction::MouseUp: button->onUp += forward; break;
    case EButtonAction::MouseExit: button->onExit += forward; break;
  }
}

// Only the component's own object is searched; without a ButtonListener there, the error is logged
// and nothing is registered.
void ButtonEventListener::SetFunctionToButton(engine::Component* component, EmptyDelegate callback,
                                              EButtonAction buttonAction) {
  if (engine::Handle<engine::Component>(component).Get() == nullptr) {
    engine::Log::Error("BUTTON IS NULL");
    return;
  }
  ButtonListener* button = component->gameObject().GetComponent<ButtonListener>();
  if (button == nullptr) {
    engine::Log::Error("There is no ButtonListener component on object " + component->gameObject().name());
    return;
  }
  SetFunctionToButton(button, std::move(callback), buttonAction);
}

void ButtonEventListener::RemoveFunctionsFromButton(ButtonListener* button) {
  if (engine::Handle<ButtonListener>(button).Get() == nullptr) return;
  _buttons.erase(KeyOf(button));
  // The registration does not record its action, so all four events are emptied, including
  // handlers added by other code.
  button->onClick.Clear();
  button->onDown.Clear();
  button->onUp.Clear();
  button->onExit.Clear();
}

void ButtonEventListener::SetAllButtonsInteractive(bool value) {
  _allButtonInteractive = value;
  // Blocking leaves the list alone, so exceptions may be added before or after the switch goes
  // off.
  if (value && _exceptionButtonsForDisable) _exceptionButtonsForDisable->clear();
}

void ButtonEventListener::AddExceptionButton(ButtonListener* button) {
  if (!_exceptionButtonsForDisable) _exceptionButtonsForDisable.emplace();
  if (!IsException(button)) _exceptionButtonsForDisable->emplace_back(button);
}

void ButtonEventListener::AddExceptionButton(const std::vector<ButtonListener*>& buttons) {
  for (ButtonListener* button : buttons) AddExceptionButton(button);
}

bool ButtonEventListener::IsException(const ButtonListener* button) {
  if (!_exceptionButtonsForDisable || button == nullptr) return false;
  const auto& list = *_exceptionButtonsForDisable;
  // A null button is turned away above, since it would match any handle that yields null.
  return std::any_of(list.begin(), list.end(), [button](const auto& h) { return h.Get() == button; });
}

void ButtonEventListener::Forward(Key key) {
  auto it = _buttons.find(key);
  if (it == _buttons.end() || !it->second.callback) return;
  ButtonListener* button = it->second.button.Get();
  if (!_allButtonInteractive) {
    // An exception only logs a warning and still reaches its callback below.
    if (IsException(button)) {
      engine::Log::Warning(button->gameObject().name() + "is exception button for disable");
    } else {
      engine::Log::Warning("All Buttons Are Disabled");
      return;
    }
  }
  // A copy: the callback may register this button again.
  EmptyDelegate callback = it->second.callback;
  callback();
}

void ButtonEventListener::Reset() {
  // Drops the list itself; the next AddExceptionButton creates a new one.
  _exceptionButtonsForDisable.reset();
  _allButtonInteractive = true;
  for (auto& [key, registration] : _buttons) {
    if (ButtonListener* button = registration.button.Get()) button->onClick.Clear();
  }
  _buttons.clear();
}

}  // namespace game
