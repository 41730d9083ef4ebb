#pragma once
// The home screen's controller: refreshes the view on every opening and focus, starts a level on
// a press of the background, opens the world shop, info and settings windows.
#include "src/core/i_game_manager.h"
#include "src/progress/i_game_progress_controller.h"
#include "src/progress/i_world_module.h"
#include "src/ui/main_window_view.h"
#include "src/ui/window.h"

namespace game {

class MainWindow : public Window<MainWindowView> {
 public:
  MainWindow(IGameProgressController& gameProgressController, IGameManager& gameManager, IWorldModule& worldModule);

  void OnActive() override;
  void OnFocus() override;

  void OnPlayClicked();
  void OnShopClicked();
  void OnInfoClicked();
  void OnSettingsClicked();

 private:
  void Refresh();

  IGameProgressController& _gameProgressController;
  IGameManager& _gameManager;
  IWorldModule& _worldModule;
};

}  // namespace game
