/*
 * Switches the screen between the continue offer and the respawn countdown.
 */
#include "src/ui/level_defeat_window_view.h"

#include <string>

#include "engine/core/scene_object.h"

namespace game {

void LevelDefeatWindowView::Init(bool canRespawn, int timerLeft) {
  // Undoes what ShowRespawnTimer left behind, since the view can be opened again after a granted
  // continue.
  _respawnTimer->gameObject().SetActive(false);
  fadeBtn->SetInteractable(true);
  _restartContainer->SetActive(true);
  if (canRespawn) {
    _timerText->SetText(std::to_string(timerLeft));
    _respawnContainer->Show();
  } else {
    _respawnContainer->gameObject().SetActive(false);
  }
}

void LevelDefeatWindowView::UpdateTimer(int timerLeft) {
  engine::TextLabel* text = _timerText;
  // The new text is handed over as a callback, leaving ChangeTimer to decide when it appears.
  _respawnContainer->ChangeTimer([text, timerLeft] { text->SetText(std::to_string(timerLeft)); });
}

void LevelDefeatWindowView::ShowRespawnTimer(int time) {
  _respawnContainer->gameObject().SetActive(false);
  _restartContainer->SetActive(false);
  // Blocks the restart tap while the countdown leads back into the level.
  fadeBtn->SetInteractable(false);
  _respawnTimer->Show(time);
}

}  // namespace game
