/*
 * Connects the home screen's buttons to the game manager and the window manager, and copies
 * progress into the view. The constructor binds the buttons once; OnActive and OnFocus then go
 * through Refresh, which reads the controllers anew each time, so no progress value is cached
 * here. Only OnActive also starts the music and the simulated level.
 */
#include "src/ui/main_window.h"

#include "src/audio/sound_manager.h"
#include "src/ui/button_event_listener.h"
#include "src/ui/info_window.h"
#include "src/ui/settings_window.h"
#include "src/ui/world_shop_window.h"

namespace game {

MainWindow::MainWindow(IGameProgressController& gameProgressController, IGameManager& gameManager,
                       IWorldModule& worldModule)
    : _gameProgressController(gameProgressController), _gameManager(gameManager), _worldModule(worldModule) {
  MainWindowView* view = _window();
  // Without a view there is nothing to bind, and the window is left without button handlers.
  if (view == nullptr) return;
  // A press, not a release: the level starts the moment the player touches the screen.
  ButtonEventListener::SetFunctionToButton(view->bgBtn, [this] { OnPlayClicked(); }, EButtonAction::MouseDown);
  ButtonEventListener::SetFunctionToButton(view->worldShopBtn, [this] { OnShopClicked(); }, EButtonAction::Click);
  ButtonEventListener::SetFunctionToButton(view->infoBtn, [this] { OnInfoClicked(); }, EButtonAction::Click);
  ButtonEventListener::SetFunctionToButton(view->settingsBtn, [this] { OnSettingsClicked(); }, EButtonAction::Click);
}

void MainWindow::OnActive() {
  // The music is skipped when no sound manager exists; the refresh and the simulated level do not
  // depend on it.
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayMainMusic();
  Refresh();
  _gameManager.SimulateLevelActive();
}

// The window that closed above may have changed what is shown here, such as the unseen-worlds
// badge, so the values are read again.
void MainWindow::OnFocus() {
  Window::OnFocus();
  Refresh();
}

void MainWindow::Refresh() {
  MainWindowView* view = _window();
  view->InitStaticInfo(_gameProgressController.leagueProgress(), _worldModule.HasUnseenWorlds());
  view->InitState(_gameProgressController.levelProgress());
}

void MainWindow::OnPlayClicked() { _gameManager.StartGame(); }
void MainWindow::OnShopClicked() { WindowManager::ShowWindow<WorldShopWindow>(nullptr, true); }
void MainWindow::OnInfoClicked() { WindowManager::ShowWindow<InfoWindow>(nullptr, true); }
void MainWindow::OnSettingsClicked() { WindowManager::ShowWindow<SettingsWindow>(nullptr, false); }

}  // namespace game
