/*
 * Colours the page's labels on opening and sends both ways out, the tap and the back key, through
 * OnCloseClicked.
 */
#include "src/ui/info_window.h"

#include "src/ui/button_event_listener.h"
#include "src/ui/main_window.h"
#include "src/visuals/color_controller.h"

namespace game {

InfoWindow::InfoWindow() {
  // The view may be null here, in which case no button is wired.
  if (InfoWindowView* view = _window()) {
    ButtonEventListener::SetFunctionToButton(view->fadeButton, [this] { OnCloseClicked(); }, EButtonAction::Click);
  }
}

void InfoWindow::OnActive() { ColorController::ApplyColors(_window()->_playerColorLabels, ColorController::PlayerColor); }

void InfoWindow::OnCloseClicked() { WindowManager::ShowWindow<MainWindow>(nullptr, true); }

void InfoWindow::OnBackPressed() {
  // The base handling runs before the main window is requested.
  Window::OnBackPressed();
  OnCloseClicked();
}

}  // namespace game
