#pragma once
// The settings window's controller. For now it only opens over the main window and closes on a
// background tap or the back key; the toggles come with the settings work.
#include "src/progress/game_settings_controller.h"
#include "src/ui/settings_window_view.h"
#include "src/ui/window.h"

namespace game {

class SettingsWindow : public Window<SettingsWindowView> {
 public:
  explicit SettingsWindow(GameSettingsController& gameSettings);

  void HideWindow();
  void OnBackPressed() override;
  GameSettingsController& gameSettings() { return _gameSettings; }

 private:
  GameSettingsController& _gameSettings;
};

}  // namespace game
