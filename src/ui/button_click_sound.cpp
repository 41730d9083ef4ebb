/*
 * Plays the click on a left press if the object's ButtonListener accepts input.
 */
#include "src/ui/button_click_sound.h"

#include "engine/core/scene_object.h"
#include "src/audio/game_sounds.h"
#include "src/ui/button_event_listener.h"
#include "src/ui/button_listener.h"

namespace game {

void ButtonClickSound::OnPointerDown(engine::PointerEventData& data) {
  if (data.button != engine::PointerButton::Left) return;
  const ButtonListener* button = gameObject().GetComponent<ButtonListener>();
  if (button == nullptr || !button->interactable() || button->lockedState) return;
  // Exceptions do not count here: while all buttons are blocked, an exception button is silent
  // too.
  if (!ButtonEventListener::AllButtonsInteractive()) return;
  GameSounds::PlayButtonClick();
}

}  // namespace game
