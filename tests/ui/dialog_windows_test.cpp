/*
 * Opens the settings, confirmation and notification windows and checks what their buttons, the
 * back key and a tap on the background do. The fixture adds emptied preferences, a sound manager
 * and a vibration service that records its pulses to the plain windows fixture. These are reached
 * through static functions, so TearDown has to undo them or the next test would start with them. A
 * test shows a window, steps a frame, acts on it and then reads labels, flags or what the
 * callbacks left behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/preference_store.h"
#include "engine/services/recording_vibration.h"
#include "src/audio/sound_manager.h"
#include "src/audio/vibration_controller.h"
#include "src/content/sound_manager_template.h"
#include "src/ui/confirmation_window_context.h"
#include "src/ui/notification_window_context.h"
#include "ui/windows_fixture.h"

namespace dialog_windows_test {

using game::ENotificationWindowState;
using game::WindowManager;

class DialogWindowsTest : public ui_test::WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    // Emptied before anything else is built, so that no value stored by an earlier test can be
    // read during set-up.
    engine::PreferenceStore::Reset();
    engine::PreferenceStore::DeleteAll();
    sound = game::BuildSoundManager(*engine::SceneObject::Create("Sound"));
    // The recorder is in place before the controller is initialised, so a pulse has nowhere else
    // to go.
    engine::VibrationService::Install(&vibration);
    game::VibrationController::Initialize();
    // The controller keeps its own flag beside the stored setting, so the two are brought into
    // line here.
    game::VibrationController::SetVibration(settings->HasVibration());
  }
  void TearDown() override {
    // The recorder is a member of this fixture and is about to be destroyed, so the service must
    // let go of it first.
    engine::VibrationService::Install(nullptr);
    game::VibrationController::Reset();
    game::SoundManager::Reset();
    engine::PreferenceStore::DeleteAll();
    WindowsTest::TearDown();
  }

  game::SettingsWindowView* settingsView() { return ViewOf<game::SettingsWindowView>(); }
  static const engine::TextLabel* CaptionOf(const game::ButtonListener* button) {
    return button->gameObject().Find("Caption")->gameObject().GetComponent<engine::TextLabel>();
  }
  // Which knob of a toggle's switch shows.
  static bool ShowsOn(const game::ButtonListener* button) {
    // True when the on knob shows and the off knob does not; both at once, or neither, give false.
    return button->gameObject().Find("KnobOn")->gameObject().activeSelf() &&
           !button->gameObject().Find("KnobOff")->gameObject().activeSelf();
  }
  void OpenSettings() {
    WindowManager::ShowWindow<game::MainWindow>();
    // The false leaves the main window open underneath, so closing the settings uncovers it again.
    WindowManager::ShowWindow<game::SettingsWindow>(nullptr, false);
    Step();
  }

  game::SoundManager* sound = nullptr;
  engine::RecordingVibration vibration;
};

TEST_F(DialogWindowsTest, SoundToggleShowsTheStoredMuteAndSwitchesIt) {
  // Muted before the window opens, so the toggle has to pick up the state instead of starting from
  // a default.
  sound->MuteVolume();
  OpenSettings();
  game::ButtonListener* toggle = settingsView()->volumeButton;
  // Chosen means muted on this button, so chosenState and the on knob are opposites. On the
  // vibration toggle they agree.
  EXPECT_TRUE(toggle->chosenState);
  EXPECT_FALSE(ShowsOn(toggle));

  Tap(toggle->gameObject());
  EXPECT_FALSE(game::SoundManager::IsMute());
  EXPECT_FALSE(toggle->chosenState);
  EXPECT_TRUE(ShowsOn(toggle));
  EXPECT_GT(sound->GetSoundVolume(game::SoundType::Music), 0.0f);

  Tap(toggle->gameObject());
  EXPECT_TRUE(game::SoundManager::IsMute());
  EXPECT_EQ(sound->GetSoundVolume(game::SoundType::Sound), 0.0f);
  EXPECT_FALSE(ShowsOn(toggle));
}

TEST_F(DialogWindowsTest, VibrationToggleStoresTheChoiceAndPulsesOnlyWhenTurnedOn) {
  // Both the stored setting and the controller's flag are turned off, since changing one does not
  // show in the other by itself here.
  settings->SetVibration(false);
  game::VibrationController::SetVibration(false);
  OpenSettings();
  game::ButtonListener* toggle = settingsView()->vibrationButton;
  EXPECT_FALSE(toggle->chosenState);
  EXPECT_FALSE(ShowsOn(toggle));

  Tap(toggle->gameObject());
  EXPECT_TRUE(settings->HasVibration());
  EXPECT_TRUE(toggle->chosenState);
  EXPECT_TRUE(ShowsOn(toggle));
  // Turning vibration on gives one short pulse as a sample of what was chosen.
  EXPECT_EQ(vibration.pulses(), (std::vector<long>{game::VibrationController::kSmallMs}));

  Tap(toggle->gameObject());
  EXPECT_FALSE(settings->HasVibration());
  EXPECT_FALSE(game::VibrationController::hasVibration());
  EXPECT_EQ(vibration.pulses().size(), 1u) << "turning it off gives no pulse";
}

TEST_F(DialogWindowsTest, LanguageButtonsRelabelWhatIsAlreadyOnScreen) {
  OpenSettings();
  // The same label object is read after each change of language: the text must change in place,
  // without reopening the window.
  const engine::TextLabel* soundCaption = CaptionOf(settingsView()->volumeButton);
  EXPECT_EQ(soundCaption->text(), "Sound");
  Tap(settingsView()->rusButton->gameObject());
  EXPECT_EQ(game::Localization::currentLanguage(), game::Language::Russian);
  EXPECT_EQ(soundCaption->text(), "Звук");
  EXPECT_EQ(CaptionOf(settingsView()->vibrationButton)->text(), "Вибрация");
  Tap(settingsView()->engButton->gameObject());
  EXPECT_EQ(soundCaption->text(), "Sound");

  // The background closes the settings back to the main window, which stays open below.
  Tap(engine::Vector2(20.0f, 20.0f));
  EXPECT_EQ(Top(), mainWindow.get());
}

TEST_F(DialogWindowsTest, ConfirmationAnswersThroughItsButtonsTheBackKeyCancelsTheBackgroundJustCloses) {
  const struct {
    const char* what;
    int answer;  // 0 confirm, 1 cancel, 2 background, 3 back key
    const char* expected;
  } cases[] = {{"confirm", 0, "confirm"}, {"cancel", 1, "cancel"}, {"background", 2, ""}, {"back key", 3, "cancel"}};
  // The view stays the same through all four showings, so one lookup is enough.
  auto* view = ViewOf<game::ConfirmationWindowView>();
  for (const auto& c : cases) {
    // The callbacks append to this string, so answering twice would read "cancelcancel" and fail.
    // They hold a reference to it, which is why the window has to be closed before the round ends.
    std::string answered;
    WindowManager::ShowWindow<game::ConfirmationWindow>(std::make_shared<game::ConfirmationWindowContext>(
        "Sure?", [&answered] { answered += "confirm"; }, [&answered] { answered += "cancel"; }));
    Step();
    EXPECT_EQ(view->_descriptionText->text(), "Sure?") << c.what;
    switch (c.answer) {
      case 0: Tap(view->confirmButton->gameObject()); break;
      case 1: Tap(view->cancelButton->gameObject()); break;
      // A point near the corner of the screen, away from the dialog itself. It closes the window
      // without calling either callback.
      case 2: Tap(engine::Vector2(20.0f, 20.0f)); break;
      default: TapKey(engine::KeyCode::Escape); break;
    }
    EXPECT_EQ(answered, c.expected) << c.what;
    EXPECT_FALSE(confirmationWindow->IsShown) << c.what;
  }
}

TEST_F(DialogWindowsTest, NotificationStatesAndHowEachOneCloses) {
  const struct {
    ENotificationWindowState state;
    const char* buttonText;
    bool closesOnBack;
  } cases[] = {{ENotificationWindowState::Processing, "", false},
               {ENotificationWindowState::Success, "Great", true},
               {ENotificationWindowState::Failure, "Close", true}};
  auto* view = ViewOf<game::NotificationWindowView>();
  for (const auto& c : cases) {
    // The state as a number, to name the failing case in messages.
    const int which = static_cast<int>(c.state);
    int clicks = 0;
    WindowManager::ShowWindow<game::NotificationWindow>(std::make_shared<game::NotificationWindowContext>(
        "Saving", c.state, [&clicks] { ++clicks; }));
    Step();
    const bool processing = c.state == ENotificationWindowState::Processing;
    EXPECT_EQ(Active(view->_loadingObj), processing) << which;
    EXPECT_EQ(Active(view->button), !processing) << which;
    EXPECT_EQ(view->_descriptionText->text(), "Saving") << which;
    EXPECT_EQ(view->_buttonText->text(), c.buttonText) << which;

    // The background never closes it.
    Tap(engine::Vector2(20.0f, 20.0f));
    EXPECT_TRUE(notificationWindow->IsShown) << which;
    TapKey(engine::KeyCode::Escape);
    EXPECT_EQ(notificationWindow->IsShown, !c.closesOnBack) << which;
    // Closing by the back key also runs the callback, so it counts as one click. Processing
    // ignores the key and stays at 0.
    EXPECT_EQ(clicks, c.closesOnBack ? 1 : 0) << which;
    // The back key has closed the window, so it is shown again to try the button too, which brings
    // the count from 1 to 2. Processing is left out, as its button is hidden.
    if (!notificationWindow->IsShown) {
      WindowManager::ShowWindow<game::NotificationWindow>(std::make_shared<game::NotificationWindowContext>(
          "Again", c.state, [&clicks] { ++clicks; }));
      Step();
      Tap(view->button->gameObject());
      EXPECT_EQ(clicks, 2) << which;
    }
    // Processing is still open at this point. Hiding it keeps the next round clean and drops a
    // window whose callback refers to this round's counter.
    if (notificationWindow->IsShown) WindowManager::HideWindow<game::NotificationWindow>();
  }
}

}  // namespace dialog_windows_test
