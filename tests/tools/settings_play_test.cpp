#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "src/audio/sound_manager.h"
#include "src/audio/vibration_controller.h"
#include "src/progress/localization.h"
#include "src/progress/world_module.h"
#include "src/ui/main_window_view.h"
#include "src/ui/settings_window.h"
#include "src/ui/settings_window_view.h"
#include "src/visuals/color_controller.h"
#include "tools/play_fixture.h"

namespace {

using demo::ShownWindow;
using play_testing::kSecond;

// A phone set to Russian: the game starts in Russian until the player picks English.
class SettingsPlayTest : public play_testing::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      if (const char* value = std::getenv(name)) saved_.push_back({name, value});
      ::unsetenv(name);
    }
    ::setenv("LANG", "ru_RU.UTF-8", 1);
  }
  void TearDown() override {
    ::unsetenv("LANG");
    for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
    PlayTest::TearDown();
  }

  static bool SettingsOnTop() {
    const auto open = game::WindowManager::OpenWindows();
    return !open.empty() && dynamic_cast<game::SettingsWindow*>(open.back()) != nullptr;
  }
  bool OpenSettings() {
    return player_->Tap(View<game::MainWindowView>()->settingsBtn) &&
           player_->StepUntil(SettingsOnTop, kSecond) && View<game::SettingsWindowView>() != nullptr;
  }

  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(SettingsPlayTest, SoundVibrationAndLanguageChosenByTouchesAreThereAfterARestart) {
  ASSERT_TRUE(StartGame(engine::HouseAdBehaviour::AlwaysFill, true));
  ASSERT_TRUE(WaitFor(ShownWindow::Main));
  EXPECT_EQ(View<game::MainWindowView>()->_currentLevelLabel->text(), "Уровень 1");
  EXPECT_FALSE(game::SoundManager::IsMute());
  EXPECT_TRUE(game::VibrationController::hasVibration());

  ASSERT_TRUE(OpenSettings());
  auto* settings = View<game::SettingsWindowView>();
  // The two toggles read in opposite ways: chosenState means muted on the volume button but
  // switched on for the vibration button.
  EXPECT_FALSE(settings->volumeButton->chosenState);
  EXPECT_TRUE(settings->vibrationButton->chosenState);
  ASSERT_TRUE(player_->Tap(settings->volumeButton));
  ASSERT_TRUE(player_->Tap(settings->vibrationButton));
  ASSERT_TRUE(player_->Tap(settings->engButton));
  EXPECT_TRUE(game::SoundManager::IsMute());
  EXPECT_FALSE(game::VibrationController::hasVibration());
  EXPECT_EQ(game::Localization::currentLanguage(), game::Language::English);
  player_->PressKey(engine::KeyCode::Escape);
  ASSERT_TRUE(WaitFor(ShownWindow::Main, kSecond));
  EXPECT_EQ(View<game::MainWindowView>()->_currentLevelLabel->text(), "Level 1");
  // The condition is never true, so this runs out its full limit of 5 frames.
  player_->StepUntil([] { return false; }, 5);  // the last change reaches its file

  QuitGame();
  ASSERT_TRUE(StartGame(engine::HouseAdBehaviour::AlwaysFill, true));
  ASSERT_TRUE(WaitFor(ShownWindow::Main));
  // English although the phone is Russian, silent from the first frame, no vibration.
  EXPECT_EQ(View<game::MainWindowView>()->_currentLevelLabel->text(), "Level 1");
  game::SoundManager* sound = game::SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(game::SoundManager::IsMute());
  // Both volumes are read as well as the mute flag, so a flag restored without silencing the mixer
  // would fail here.
  EXPECT_EQ(sound->GetSoundVolume(game::SoundType::Music), 0.0f);
  EXPECT_EQ(sound->GetSoundVolume(game::SoundType::Sound), 0.0f);
  EXPECT_FALSE(game::VibrationController::hasVibration());
  // The chosen world's colours are on screen.
  ASSERT_NE(game::WorldModule::currentWorld, nullptr);
  const auto& world = *game::WorldModule::currentWorld->staticData;
  EXPECT_EQ(game::ColorController::PlayerColor, world.allowColor);
  EXPECT_EQ(engine::RenderSettings::fogColor(), world.backgroundMidColor);
  ASSERT_NE(engine::Camera::main(), nullptr);
  EXPECT_EQ(engine::Camera::main()->backgroundColor(), world.backgroundMidColor);

  ASSERT_TRUE(OpenSettings());
  // The pointer from before QuitGame belongs to the first run and must not be used again.
  settings = View<game::SettingsWindowView>();
  EXPECT_TRUE(settings->volumeButton->chosenState);
  EXPECT_FALSE(settings->vibrationButton->chosenState);
  // Unmuting brings back the levels the mixer had before the mute.
  ASSERT_TRUE(player_->Tap(settings->volumeButton));
  EXPECT_FALSE(game::SoundManager::IsMute());
  EXPECT_GT(sound->GetSoundVolume(game::SoundType::Music), 0.3f);
}

}  // namespace
