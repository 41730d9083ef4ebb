/*
 * Turns the context given at opening into the dialog's text, button and click action. OnActive
 * reads it anew on every opening, and the button and the back key share OnButtonClicked, which
 * runs the action and then hides the window.
 */
#include "src/ui/notification_window.h"

#include <string>

#include "src/core/delegates_extensions.h"
#include "src/progress/localization.h"
#include "src/ui/button_event_listener.h"

namespace game {

NotificationWindow::NotificationWindow() {
  if (NotificationWindowView* view = _window()) {
    ButtonEventListener::SetFunctionToButton(view->button, [this] { OnButtonClicked(); }, EButtonAction::Click);
    ButtonEventListener::SetFunctionToButton(view->fadeButton, [this] { HideWindow(); }, EButtonAction::Click);
  }
}

void NotificationWindow::OnActive() {
  // The cast gives null for a missing context and for one of another type; both get the defaults
  // below.
  context = std::dynamic_pointer_cast<NotificationWindowContext>(_context);
  _onClick = context ? context->onClick : nullptr;
  // Opened without a context it says nothing and can be closed.
  const ENotificationWindowState state = context ? context->state : ENotificationWindowState::Failure;
  // Stays empty for Processing, where the view hides the button.
  std::string buttonText;
  if (state == ENotificationWindowState::Success) buttonText = Localization::Localize(SuccessKey);
  if (state == ENotificationWindowState::Failure) buttonText = Localization::Localize(FailureKey);
  if (NotificationWindowView* view = _window()) view->Init(context ? context->description : std::string(), buttonText, state);
}

void NotificationWindow::OnButtonClicked() {
  // A local copy keeps the running function alive even if the callback leads to _onClick being
  // replaced.
  EmptyDelegate click = _onClick;
  SafeInvoke(click);
  HideWindow();
}

void NotificationWindow::HideWindow() { WindowManager::HideWindow<NotificationWindow>(); }

void NotificationWindow::OnBackPressed() {
  Window::OnBackPressed();
  // While processing, the back key is ignored; otherwise it counts as a button press.
  if (context && context->state == ENotificationWindowState::Processing) return;
  OnButtonClicked();
}

}  // namespace game
