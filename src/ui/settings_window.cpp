#include "src/ui/settings_window.h"

#include "src/ui/button_event_listener.h"

namespace game {

SettingsWindow::SettingsWindow(GameSettingsController& gameSettings) : _gameSettings(gameSettings) {
  if (SettingsWindowView* view = _window()) {
    ButtonEventListener::SetFunctionToButton(view->fadeButton, [this] { HideWindow(); }, EButtonAction::Click);
  }
}

void SettingsWindow::HideWindow() { WindowManager::HideWindow<SettingsWindow>(); }

void SettingsWindow::OnBackPressed() {
  Window::OnBackPressed();
  HideWindow();
}

}  // namespace game
