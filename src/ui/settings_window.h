#pragma once
// The settings window over the main window: the sound toggle (chosen while muted), the
// vibration toggle (chosen while on) and the two language buttons. A background tap or the back
// key closes it back to the main window.
#include "src/progress/game_settings_controller.h"
#include "src/ui/settings_window_view.h"
#include "src/ui/window.h"

namespace game {

class SettingsWindow : public Window<SettingsWindowView> {
 public:
  explicit SettingsWindow(GameSettingsController& gameSettings);

  void OnActive() override;
  void OnVolumeClicked();
  void OnVibrationClicked();
  void SetRussianLanguage();
  void SetEnglishLanguage();
  void HideWindow();
  void OnBackPressed() override;
  GameSettingsController& gameSettings() { return _gameSettings; }

 private:
  GameSettingsController& _gameSettings;
};

}  // namespace game
