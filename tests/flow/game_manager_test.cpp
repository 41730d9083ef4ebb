#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/preference_store.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "src/audio/sound_manager.h"
#include "src/level/level_controller.h"
#include "src/level/level_state.h"
#include "src/progress/bit_module.h"
#include "src/progress/game_progress_controller.h"
#include "src/progress/localization.h"
#include "src/ui/game_window.h"
#include "src/ui/level_defeat_window.h"
#include "src/ui/level_defeat_window_view.h"
#include "src/ui/main_window.h"
#include "src/ui/show_rewards_window.h"
#include "support/game_scene_fixture.h"

namespace {

using engine::HouseAdBehaviour;
using engine::ProgressionStatus;
using game::GameWindow;
using game::LevelDefeatWindow;
using game::MainWindow;

constexpr int kSecond = 60;

class GameFlowTest : public testing_support::GameSceneTest {
 protected:
  game::LevelController& level() { return *gameManager()._levelController; }
  void Tap(const engine::Component& element) {
    const engine::Vector2 at = element.gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
    backend_.Press(at);
    Step();
    backend_.Release();
    Step();
  }
  // Starts a level and lets the untouched player run into obstacles until it dies.
  void LoseALevel() {
    gameManager().StartGame();
    ASSERT_TRUE(backend_.RunUntil([] { return IsTop<LevelDefeatWindow>(); }, 120 * kSecond));
  }
  static game::LevelDefeatWindowView& defeatView() {
    return *engine::FindFirstActive<game::LevelDefeatWindowView>();
  }
};

TEST_F(GameFlowTest, StartUpComposesInOrderAndShowsTheMainWindowFirst) {
  engine::LogCapture log;
  ASSERT_TRUE(StartGame());
  // The first window shown, and the only one open.
  const auto open = game::WindowManager::OpenWindows();
  ASSERT_EQ(open.size(), 1u);
  EXPECT_NE(dynamic_cast<MainWindow*>(open[0]), nullptr);
  for (const auto& entry : log.entries()) {
    // Sound files are made by the build's synthesiser; a checkout without them plays silence.
    const bool missingSound = entry.message.find("in resources") != std::string::npos;
    EXPECT_TRUE(entry.level != engine::LogLevel::Error || missingSound) << entry.message;
  }
  // The modules load their save bits as they are built, Localization's last.
  std::vector<std::string> files;
  for (const auto& bit : initializer().bitModule()->bits()) files.push_back(bit->fileName());
  EXPECT_EQ(files, (std::vector<std::string>{"gamesettings_savedata", "levelprogress_savedata", "worlds_savedata",
                                             "gameprogress_savedata", "localization_savedata"}));
  // The main window found the game flow wired: the level idles behind it.
  const float z = level().transform().localPosition().z;
  Step(30);
  EXPECT_LT(level().transform().localPosition().z, z);
}

TEST_F(GameFlowTest, AMutedPlayerStartsMuted) {
  engine::PreferenceStore::SetInt(game::SoundManager::MuteVolumeKey, 1);
  ASSERT_TRUE(StartGame());
  float db = 0.0f;
  ASSERT_TRUE(game::SoundManager::Instance()->_mixer->GetFloat("MusicVolume", db));
  EXPECT_LE(db, game::SoundManager::SilenceThresholdDb);
}

TEST_F(GameFlowTest, DefeatIsContinuedThroughTheRewardedVideo) {
  ASSERT_TRUE(StartGame());
  Step(3);
  LoseALevel();
  ASSERT_TRUE(defeatView().continueBtn->gameObject().activeInHierarchy());
  // An impatient second tap waits for the video the first one asked for.
  Tap(*defeatView().continueBtn);
  Tap(*defeatView().continueBtn);
  EXPECT_TRUE(ads_->card().visible);
  EXPECT_TRUE(ads_->card().rewarded);
  // The video, then the respawn countdown, then the level goes on in front of the fatal wall.
  ASSERT_TRUE(backend_.RunUntil([] { return IsTop<GameWindow>(); }, 15 * kSecond));
  EXPECT_EQ(level().levelState()->tries, 0);
  EXPECT_TRUE(backend_.RunUntil([this] { return level().isActive(); }, 2 * kSecond));
  EXPECT_EQ(analytics_.Count(ProgressionStatus::Fail), 0);
}

TEST_F(GameFlowTest, TheAdCardSpeaksThePlayersLanguageEvenWhileItIsUp) {
  ASSERT_TRUE(StartGame());
  Step(3);
  game::Localization::SetCurrentLanguage(game::Language::Russian);
  LoseALevel();
  Tap(*defeatView().continueBtn);
  ASSERT_TRUE(ads_->card().visible);
  EXPECT_EQ(ads_->card().title, "Тестовое видео с наградой");
  EXPECT_EQ(ads_->card().status, "Награда через 5 с");
  Step(2 * kSecond + kSecond / 2);
  EXPECT_EQ(ads_->card().status, "Награда через 3 с");
  game::Localization::SetCurrentLanguage(game::Language::English);
  EXPECT_EQ(ads_->card().title, "Test rewarded video");
  EXPECT_EQ(ads_->card().status, "Reward in 3 s");
}

struct FailedAdCase {
  const char* name;
  HouseAdBehaviour ads;
  bool closeEarly;  // the player closes the video before the reward
};

class FailedRespawnAdTest : public GameFlowTest, public testing::WithParamInterface<FailedAdCase> {};

TEST_P(FailedRespawnAdTest, GivesUpExactlyOnce) {
  ASSERT_TRUE(StartGame(GetParam().ads));
  Step(3);
  LoseALevel();
  const int levelBefore = initializer().gameProgressController()->levelProgress().GetCurrentLevel();
  Tap(*defeatView().continueBtn);
  if (GetParam().closeEarly) {
    ASSERT_TRUE(ads_->card().visible);
    Step(kSecond);
    ads_->CloseCard();
  }
  ASSERT_TRUE(backend_.RunUntil([] { return IsTop<MainWindow>(); }, 15 * kSecond));
  Step(5 * kSecond);
  EXPECT_EQ(analytics_.Count(ProgressionStatus::Fail), 1);
  EXPECT_TRUE(IsTop<MainWindow>());
  EXPECT_EQ(initializer().gameProgressController()->levelProgress().GetCurrentLevel(), levelBefore);
}

INSTANTIATE_TEST_SUITE_P(Ads, FailedRespawnAdTest,
                         testing::Values(FailedAdCase{"NoFill", HouseAdBehaviour::NeverFill, false},
                                         FailedAdCase{"Offline", HouseAdBehaviour::Offline, false},
                                         FailedAdCase{"ClosedBeforeTheReward", HouseAdBehaviour::AlwaysFill, true}),
                         [](const testing::TestParamInfo<FailedAdCase>& info) { return info.param.name; });

TEST_F(GameFlowTest, FinishPlaysTheSlowMotionBeatAndIsBackAtFullSpeedBeforeTheNextWindow) {
  ASSERT_TRUE(StartGame());
  gameManager().StartGame();
  Step(kSecond);
  gameManager().CompleteLevel();
  float slowest = 1.0f;
  int frames = 0;
  while (IsTop<GameWindow>() && frames < 10 * kSecond) {
    slowest = std::min(slowest, engine::Time::timeScale());
    Step();
    ++frames;
  }
  EXPECT_NEAR(slowest, 0.2f, 0.03f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  // 0.4 s of scaled time at an average scale near 0.6.
  EXPECT_GT(frames, 30);
  EXPECT_LT(frames, 60);
  EXPECT_EQ(initializer().gameProgressController()->levelProgress().GetCurrentLevel(), 2);
  EXPECT_EQ(analytics_.Count(ProgressionStatus::Complete), 1);
}

TEST_F(GameFlowTest, SpaceKeyPausesAndResumesAndTheSlowMotionOverwritesAPause) {
  ASSERT_TRUE(StartGame());
  gameManager().StartGame();
  Step(10);
  backend_.PressKey(engine::KeyCode::Space);
  Step();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  const float position = level().levelState()->position;
  Step(30);
  EXPECT_EQ(level().levelState()->position, position);
  backend_.PressKey(engine::KeyCode::Space);
  Step();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  gameManager().CompleteLevel();
  Step(6);
  backend_.PressKey(engine::KeyCode::Space);
  Step();
  ASSERT_TRUE(backend_.RunUntil([] { return !IsTop<GameWindow>(); }, 10 * kSecond));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameFlowTest, FourReturnsInFiveAskForAnInterstitialAndTheMainWindowFollowsIt) {
  ASSERT_TRUE(StartGame());
  Step(3);
  engine::Random::InitState(2024);
  int requested = 0;
  constexpr int kReturns = 100;
  for (int i = 0; i < kReturns; ++i) {
    game::WindowManager::ShowWindow<GameWindow>();
    gameManager().ShowMainWindow();
    if (ads_->card().visible) {
      ++requested;
      EXPECT_FALSE(IsTop<MainWindow>());
      ASSERT_TRUE(backend_.RunUntil([this] { return !ads_->card().visible; }, 2 * kSecond));
      Step();
    }
    EXPECT_TRUE(IsTop<MainWindow>()) << i;
    Step(2);  // the next interstitial loads
  }
  EXPECT_GE(requested, 70);
  EXPECT_LE(requested, 90);
}

}  // namespace
