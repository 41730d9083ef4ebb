/*
 * Passes level events on to the overlay's view. The constructor subscribes to four static events,
 * and OnActive loads the current level and score, so the overlay starts from the controller's
 * values and then follows the events.
 */
#include "src/ui/game_window.h"

#include "src/core/ui_event_manager.h"

namespace game {

GameWindow::GameWindow(ILevelProgressController& levelProgressController)
    : _levelProgressController(levelProgressController) {
  // The lambdas capture this and are not removed here, so the window must stay alive as long as
  // these events can fire.
  UIEventManager::OnScoreChanged += [this](int score) { OnScoreChanged(score); };
  UIEventManager::OnScoreShown += [this](int score) { OnScoreShown(score); };
  UIEventManager::OnLevelProgressChanged += [this](float progress) { OnLevelProgressChanged(progress); };
  UIEventManager::OnMultiplyChanged += [this](int multiply) { OnMultiplyChange(multiply); };
}

void GameWindow::OnActive() {
  _window()->Init(_levelProgressController.GetCurrentLevel(), _levelProgressController.GetScore());
}

void GameWindow::OnScoreChanged(int newScore) { _window()->ChangeScore(newScore); }
void GameWindow::OnScoreShown(int newScore) { _window()->ShowScore(newScore); }
void GameWindow::OnLevelProgressChanged(float newProgress) { _window()->ChangeProgress(newProgress); }
void GameWindow::OnMultiplyChange(int newMultiply) { _window()->ChangeMultiply(newMultiply); }

}  // namespace game
