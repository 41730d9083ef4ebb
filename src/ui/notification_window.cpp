#include "src/ui/notification_window.h"

#include "src/ui/button_event_listener.h"

namespace game {

NotificationWindow::NotificationWindow() {
  if (NotificationWindowView* view = _window()) {
    ButtonEventListener::SetFunctionToButton(view->button, [this] { HideWindow(); }, EButtonAction::Click);
  }
}

void NotificationWindow::HideWindow() { WindowManager::HideWindow<NotificationWindow>(); }

void NotificationWindow::OnBackPressed() {
  Window::OnBackPressed();
  HideWindow();
}

}  // namespace game
