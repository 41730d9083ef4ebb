#include "src/ui/confirmation_window.h"

#include "src/core/delegates_extensions.h"
#include "src/ui/button_event_listener.h"

namespace game {

ConfirmationWindow::ConfirmationWindow() {
  if (ConfirmationWindowView* view = _window()) {
    ButtonEventListener::SetFunctionToButton(view->confirmButton, [this] { OnConfirmClicked(); }, EButtonAction::Click);
    ButtonEventListener::SetFunctionToButton(view->cancelButton, [this] { OnCancelClicked(); }, EButtonAction::Click);
    ButtonEventListener::SetFunctionToButton(view->fadeButton, [this] { HideWindow(); }, EButtonAction::Click);
  }
}

void ConfirmationWindow::OnActive() {
  context = std::dynamic_pointer_cast<ConfirmationWindowContext>(_context);
  // Opened without a context: a question with no answers rather than last time's answers.
  _onConfirm = context ? context->onConfirm : nullptr;
  _onCancel = context ? context->onCancel : nullptr;
  ConfirmationWindowView* view = _window();
  if (view != nullptr && view->_descriptionText != nullptr) {
    view->_descriptionText->SetText(context ? context->description : std::string());
  }
}

void ConfirmationWindow::OnConfirmClicked() {
  // Copied first: the answer may open this dialog again with a new context.
  EmptyDelegate answer = _onConfirm;
  SafeInvoke(answer);
  HideWindow();
}

void ConfirmationWindow::OnCancelClicked() {
  EmptyDelegate answer = _onCancel;
  SafeInvoke(answer);
  HideWindow();
}

void ConfirmationWindow::HideWindow() { WindowManager::HideWindow<ConfirmationWindow>(); }

void ConfirmationWindow::OnBackPressed() {
  Window::OnBackPressed();
  OnCancelClicked();
}

}  // namespace game
