#pragma once
// The in-game overlay's controller: follows the interface events of the running level. It first
// reaches its view when it opens or receives an event, not when it is made.
#include "src/progress/i_level_progress_controller.h"
#include "src/ui/game_window_view.h"
#include "src/ui/window.h"

namespace game {

class GameWindow : public Window<GameWindowView> {
 public:
  // Subscribes for the life of the game; the controller must outlive the events' use of it.
  explicit GameWindow(ILevelProgressController& levelProgressController);

  void OnActive() override;

  void OnScoreChanged(int newScore);
  void OnScoreShown(int newScore);
  void OnLevelProgressChanged(float newProgress);
  void OnMultiplyChange(int newMultiply);

 private:
  ILevelProgressController& _levelProgressController;
};

}  // namespace game
