/*
 * Fills the home screen from the progress controllers in two parts: InitStaticInfo sets the badge,
 * league slider and player colours, InitState the level and scores. Neither keeps the values, so a
 * change shows only after the next call.
 */
#include "src/ui/main_window_view.h"

#include <string>

#include "engine/core/scene_object.h"
#include "src/ui/localized_value.h"
#include "src/visuals/color_controller.h"

namespace game {

void MainWindowView::Start() {
  // The developer menu stays out of release builds.
  if (cheatMenuBtn != nullptr) cheatMenuBtn->gameObject().SetActive(false);
}

void MainWindowView::InitStaticInfo(ILeagueProgressController& leagueProgress, bool hasNewWorlds) {
  _worldPimp->SetActive(hasNewWorlds);
  _leagueSlider->Init(leagueProgress);
  const engine::Color color = ColorController::PlayerColor;
  ColorController::ApplyColors(_playerColorImages, color);
  ColorController::ApplyColors(_playerColorLabels, color);
  // These images get a colour derived from the player colour, so they follow it when it changes.
  ColorController::ApplyColors(_playerTintedColorImages, ColorController::ApplyColorTint(color, 0.75f));
}

void MainWindowView::InitState(ILevelProgressController& levelProgress) {
  _currentScoreLabel->SetText(std::to_string(levelProgress.GetScore()));
  // With a best score of 120, each "%val%" in the localised text becomes "120".
  _bestScoreLabel->SetText(LocalizeWithValue("#best_score", levelProgress.GetBestScore()));
  _currentLevelLabel->SetText(LocalizeWithValue("#level_number", levelProgress.GetCurrentLevel()));
  const bool best = levelProgress.HasBestScore();
  if (best) _newBestScoreLabel->SetText(std::to_string(levelProgress.GetScore()));
  // Exactly one of the two containers is visible, whichever way the flag falls.
  _newBestScoreContainer->SetActive(best);
  _normalScoreContainer->SetActive(!best);
}

}  // namespace game
