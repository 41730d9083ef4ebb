#include "src/progress/game_progress_controller.h"

namespace game {

void GameProgressController::RegisterDefeat() {
  // The fail event carries the score before the defeat resets it.
  _statisticHandler.SendLevelFail(_levelProgressController.GetCurrentLevel(), _levelProgressController.GetScore());
  _levelProgressController.ProcessDefeat();
  _leagueProgressController.RegisterLose();
}

void GameProgressController::RegisterCompleteLevel() {
  _statisticHandler.SendLevelComplete(_levelProgressController.GetCurrentLevel(), _levelProgressController.GetScore());
  _levelProgressController.GoToNextLevel();
  _leagueProgressController.RegisterCompleteLevel();
}

}  // namespace game
