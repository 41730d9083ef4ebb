/*
 * Turns pointer notices into pressed and hovered flags, a broadcast to the visual items and a
 * raised event. The handlers first drop notices that do not come from the left button. Chosen and
 * locked are set from outside and travel through the same Broadcast, so a visual item reacts to
 * them just as it does to a press.
 */
#include "src/ui/button_listener.h"

#include "engine/core/scene_object.h"
#include "engine/ui/event_system.h"

namespace game {
namespace {
bool IsPrimary(const engine::PointerEventData& data) { return data.button == engine::PointerButton::Left; }
}  // namespace

void ButtonListener::SetChosen(bool chosen) {
  chosenState = chosen;
  Broadcast(ChangeStateEvent::ElementChosen, chosen);
}

void ButtonListener::SetLocked(bool locked) {
  lockedState = locked;
  Broadcast(ChangeStateEvent::ElementLocked, locked);
}

// Locked look and clickability are separate: SetLocked(true, false) shows the lock but still lets
// clicks through, while the one-argument form leaves _interactable as it was.
void ButtonListener::SetLocked(bool locked, bool disable) {
  lockedState = locked;
  _interactable = !disable;
  Broadcast(ChangeStateEvent::ElementLocked, locked);
}

// Needs the pointer inside and not held, so this and IsPressed() are never true together.
bool ButtonListener::IsHighlighted() const {
  return isActiveAndEnabled() && _interactable && _isPointerInside && !_isPointerDown;
}

bool ButtonListener::IsPressed() const { return isActiveAndEnabled() && _interactable && _isPointerDown; }

void ButtonListener::OnPointerDown(engine::PointerEventData& data) {
  if (!IsPrimary(data)) return;
  // Just the selection depends on _interactable; the flag, the broadcast and onDown follow on a
  // disabled button too.
  if (_interactable) {
    if (engine::EventSystem* system = engine::EventSystem::current()) system->SetSelectedGameObject(&gameObject());
  }
  _isPointerDown = true;
  Broadcast(ChangeStateEvent::ButtonPressed, true);
  onDown.Invoke();
}

void ButtonListener::OnPointerUp(engine::PointerEventData& data) {
  if (!IsPrimary(data)) return;
  _isPointerDown = false;
  Broadcast(ChangeStateEvent::ButtonPressed, false);
  onUp.Invoke();
}

void ButtonListener::OnPointerExit(engine::PointerEventData& data) {
  if (!IsPrimary(data)) return;
  onExit.Invoke();
  Broadcast(ChangeStateEvent::ButtonPressed, false);
  _isPointerInside = false;
}

void ButtonListener::OnPointerEnter(engine::PointerEventData& data) {
  if (!IsPrimary(data)) return;
  // Raised before the flag changes, so a subscriber that asks IsHighlighted() here still gets the
  // earlier answer.
  onEnter.Invoke();
  _isPointerInside = true;
}

void ButtonListener::OnPointerClick(engine::PointerEventData& data) {
  if (!IsPrimary(data)) return;
  if (isActiveAndEnabled() && _interactable) onClick.Invoke();
}

void ButtonListener::Broadcast(ChangeStateEvent event, bool state) {
  for (const auto& handle : _elementItems) {
    // Empty handles are skipped, so one missing item does not stop the rest.
    if (ChangeElementItem* item = handle.Get()) item->ReceiveEvent(event, state);
  }
}

}  // namespace game
