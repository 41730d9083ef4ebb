#include "src/ui/confirmation_window.h"

#include "src/ui/button_event_listener.h"

namespace game {

ConfirmationWindow::ConfirmationWindow() {
  if (ConfirmationWindowView* view = _window()) {
    ButtonEventListener::SetFunctionToButton(view->fadeButton, [this] { HideWindow(); }, EButtonAction::Click);
  }
}

void ConfirmationWindow::HideWindow() { WindowManager::HideWindow<ConfirmationWindow>(); }

void ConfirmationWindow::OnBackPressed() {
  Window::OnBackPressed();
  HideWindow();
}

}  // namespace game
