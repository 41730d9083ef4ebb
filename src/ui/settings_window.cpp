/*
 * Lets the player switch sound, vibration and language, applying each choice at once. OnActive
 * loads the current sound and vibration states into the buttons; after that each toggle takes its
 * button's chosenState as the current value, so setting and button must change together.
 */
#include "src/ui/settings_window.h"

#include "src/audio/sound_manager.h"
#include "src/audio/vibration_controller.h"
#include "src/progress/localization.h"
#include "src/ui/button_event_listener.h"

namespace game {

SettingsWindow::SettingsWindow(GameSettingsController& gameSettings) : _gameSettings(gameSettings) {
  if (SettingsWindowView* view = _window()) {
    ButtonEventListener::SetFunctionToButton(view->fadeButton, [this] { HideWindow(); }, EButtonAction::Click);
    ButtonEventListener::SetFunctionToButton(view->volumeButton, [this] { OnVolumeClicked(); }, EButtonAction::Click);
    ButtonEventListener::SetFunctionToButton(view->vibrationButton, [this] { OnVibrationClicked(); }, EButtonAction::Click);
    ButtonEventListener::SetFunctionToButton(view->rusButton, [this] { SetRussianLanguage(); }, EButtonAction::Click);
    ButtonEventListener::SetFunctionToButton(view->engButton, [this] { SetEnglishLanguage(); }, EButtonAction::Click);
  }
}

void SettingsWindow::OnActive() {
  // Read on every opening, so the toggles match changes made while the window was closed.
  if (SettingsWindowView* view = _window()) view->Init(SoundManager::IsMute(), _gameSettings.HasVibration());
}

void SettingsWindow::OnVolumeClicked() {
  SettingsWindowView* view = _window();
  SoundManager* sound = SoundManager::Instance();
  // Checked before anything changes, so the button cannot flip without the sound following.
  if (view == nullptr || view->volumeButton == nullptr || sound == nullptr) return;
  // Chosen means muted: a click on a chosen button unmutes and clears it.
  if (view->volumeButton->chosenState) {
    sound->UnmuteVolume();
    view->volumeButton->SetChosen(false);
  } else {
    sound->MuteVolume();
    view->volumeButton->SetChosen(true);
  }
}

void SettingsWindow::OnVibrationClicked() {
  SettingsWindowView* view = _window();
  if (view == nullptr || view->vibrationButton == nullptr) return;
  // Here chosen means on, the opposite sense to the volume button, so the new value is simply the
  // inverted state.
  const bool vibration = !view->vibrationButton->chosenState;
  _gameSettings.SetVibration(vibration);
  view->vibrationButton->SetChosen(vibration);
  // The setting and the controller are both updated; the sample vibration comes last, once
  // vibration is switched on.
  VibrationController::SetVibration(vibration);
  if (vibration) VibrationController::SmallVibrate();
}

void SettingsWindow::SetRussianLanguage() { Localization::SetCurrentLanguage(Language::Russian); }

void SettingsWindow::SetEnglishLanguage() { Localization::SetCurrentLanguage(Language::English); }

void SettingsWindow::HideWindow() { WindowManager::HideWindow<SettingsWindow>(); }

// Back only hides the window; the choices were already applied on each click.
void SettingsWindow::OnBackPressed() {
  Window::OnBackPressed();
  HideWindow();
}

}  // namespace game
