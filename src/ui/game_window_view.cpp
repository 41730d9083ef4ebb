#include "src/ui/game_window_view.h"

#include <string>

#include "src/core/saturating_add.h"
#include "src/visuals/color_controller.h"

namespace game {

void GameWindowView::Init(int currentLevel, int currentScore) {
  _levelSlider->Init(currentLevel, SaturatingAdd(currentLevel, 1));
  _scoreLabel->SetText(std::to_string(currentScore));
  _addScoreLabel->Init();
  _multiplyLabel->Init();
  InitColors();
}

void GameWindowView::InitColors() {
  ColorController::ApplyColors(_playerColorLabels, ColorController::PlayerColor);
  ColorController::ApplyColors(_playerColorImages, ColorController::PlayerColor);
}

void GameWindowView::ChangeScore(int newScore) { _scoreLabel->SetText(std::to_string(newScore)); }

}  // namespace game
