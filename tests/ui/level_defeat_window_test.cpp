/*
 * Checks the window shown after a lost run: an offer to continue that counts down from 5, a
 * restart by tapping the background, and a second countdown from 3 once the continue is granted.
 * The context carries the callbacks. Its onContinue grants nothing by itself but stores the
 * hand-over, so a test decides when the advertisement is through by calling it with a resume
 * function. That function runs when the second countdown ends, unless the player has given up
 * before.
 */
#include "src/ui/level_defeat_window.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "src/content/ui/window_animations.h"
#include "src/level/wall_data.h"
#include "ui/windows_fixture.h"

namespace level_defeat_window_test {

using game::WindowManager;

class LevelDefeatWindowTest : public ui_test::WindowsTest {
 protected:
  game::LevelDefeatWindowView* view() { return ViewOf<game::LevelDefeatWindowView>(); }

  // What the game flow hands over; the continue keeps the hand-over for the test to call.
  std::shared_ptr<game::LevelDefeatWindowContext> Context(bool canRespawn) {
    auto context = std::make_shared<game::LevelDefeatWindowContext>();
    // Handed over as a shared pointer, so a test can check that the very same wall comes back with
    // the continue.
    context->lastWall = wall;
    context->canRespawn = canRespawn;
    context->onRestart = [this] { ++restarts; };
    context->onContinue = [this](std::shared_ptr<game::WallData> lastWall,
                                 game::LevelDefeatWindowContext::HandOver onSuccess) {
      continuedWith.push_back(lastWall);
      handOver = std::move(onSuccess);
    };
    return context;
  }
  void Open(bool canRespawn) {
    WindowManager::ShowWindow<game::LevelDefeatWindow>(Context(canRespawn));
    Step();
  }
  // A tap in the lower part of the screen, away from the continue button.
  void TapBackground() { Tap(engine::Vector2(270.0f, 120.0f)); }
  std::string TimerText() { return view()->_timerText->text(); }

  std::shared_ptr<game::WallData> wall = std::make_shared<game::WallData>();
  std::vector<std::shared_ptr<game::WallData>> continuedWith;
  game::LevelDefeatWindowContext::HandOver handOver;
  int restarts = 0;
};

TEST_F(LevelDefeatWindowTest, WithoutAContinueOnlyTheBackgroundLeads) {
  Open(false);
  EXPECT_FALSE(Active(view()->_respawnContainer));
  EXPECT_FALSE(Active(view()->_respawnTimer));
  EXPECT_TRUE(Active(view()->_restartContainer));
  // Longer than the five seconds of a continue offer, so a countdown running by mistake would have
  // ended by now.
  StepSeconds(8.0f);
  EXPECT_EQ(Top(), defeatWindow.get()) << "the restart offer never runs out";
  TapBackground();
  EXPECT_EQ(restarts, 1);
  EXPECT_FALSE(defeatWindow->IsShown);
  EXPECT_TRUE(continuedWith.empty());
}

TEST_F(LevelDefeatWindowTest, TheContinueCountsDownInRealTimeAndIsWithdrawnAtZero) {
  // With a scale of 0 the scaled game time stands still, so the countdown can pass only if it uses
  // real time.
  engine::Time::SetTimeScale(0.0f);
  Open(true);
  EXPECT_TRUE(Active(view()->_respawnContainer));
  EXPECT_EQ(TimerText(), "5");
  // Each number changes a little into its second, where its animation says so.
  StepSeconds(0.3f);
  for (int left = 4; left >= 1; --left) {
    StepSeconds(1.0f);
    EXPECT_EQ(TimerText(), std::to_string(left));
    EXPECT_TRUE(Active(view()->_respawnContainer));
  }
  // 4.3 + 0.85 = 5.15 seconds, just after the change to 0 and before the offer has shrunk away.
  StepSeconds(0.85f);
  EXPECT_EQ(TimerText(), "0");
  EXPECT_TRUE(Active(view()->_respawnContainer)) << "it shrinks away first";
  StepSeconds(game::window_animations::kHide);
  EXPECT_FALSE(Active(view()->_respawnContainer));
  EXPECT_EQ(Top(), defeatWindow.get());
  EXPECT_TRUE(Active(view()->_restartContainer));
  TapBackground();
  EXPECT_EQ(restarts, 1);
}

TEST_F(LevelDefeatWindowTest, AGrantedContinueCountsDownThenResumesOnce) {
  engine::Time::SetTimeScale(0.0f);
  Open(true);
  // Part of the offer is used up first, so the fresh offer at the end of this test can be told
  // from a resumed one.
  StepSeconds(1.5f);
  Tap(view()->continueBtn->gameObject());
  ASSERT_EQ(continuedWith.size(), 1u);
  EXPECT_EQ(continuedWith[0], wall);
  EXPECT_TRUE(Active(view()->_respawnContainer)) << "nothing changes until the advertisement is through";

  int resumed = 0;
  handOver([&] {
    ++resumed;
    WindowManager::ShowWindow<game::GameWindow>();  // what the game flow's resume does first
  });
  // Checked without stepping a frame: the hand-over switches the containers at once, leaving no
  // moment for a restart in between.
  EXPECT_FALSE(Active(view()->_respawnContainer));
  EXPECT_FALSE(Active(view()->_restartContainer));
  EXPECT_TRUE(Active(view()->_respawnTimer));
  EXPECT_EQ(view()->_respawnTimer->_timerText->text(), "3");
  TapBackground();
  EXPECT_EQ(restarts, 0) << "no restart once the continue is granted";
  StepSeconds(1.3f);
  EXPECT_EQ(view()->_respawnTimer->_timerText->text(), "2");
  StepSeconds(1.0f);
  EXPECT_EQ(view()->_respawnTimer->_timerText->text(), "1");
  EXPECT_EQ(resumed, 0);
  // 1.3 + 1.0 + 0.75 = 3.05 seconds of waiting, just past the end of the three-second countdown.
  StepSeconds(0.75f);
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(Top(), gameWindow.get());
  EXPECT_FALSE(defeatWindow->IsShown);
  // Long enough for both countdowns to run out again, so a leftover of either that resumed a
  // second time would be seen.
  StepSeconds(5.0f);
  EXPECT_EQ(resumed, 1);

  // The next defeat starts from a fresh offer.
  Open(true);
  EXPECT_TRUE(Active(view()->_respawnContainer));
  EXPECT_FALSE(Active(view()->_respawnTimer));
  // Back at full size, so no shrinking from the earlier offer is left on the container.
  EXPECT_FLOAT_EQ(view()->_respawnContainer->transform().localScale().x, 1.0f);
  EXPECT_EQ(TimerText(), "5");
  StepSeconds(0.9f);
  EXPECT_TRUE(Active(view()->_respawnContainer));
  EXPECT_EQ(TimerText(), "5");
  TapBackground();
  EXPECT_EQ(restarts, 1);
}

TEST_F(LevelDefeatWindowTest, AContinueGrantedAfterGivingUpIsDropped) {
  Open(true);
  Tap(view()->continueBtn->gameObject());
  // Giving up closes the window while the continue is still pending; the stored hand-over can
  // nevertheless be called afterwards.
  TapBackground();
  ASSERT_EQ(restarts, 1);
  engine::LogCapture capture;
  int resumed = 0;
  handOver([&] { ++resumed; });
  // Longer than the three-second countdown, so a resume that had been accepted would have run by
  // now.
  StepSeconds(4.0f);
  EXPECT_EQ(resumed, 0);
  // A late hand-over is an expected case, dropped without an error in the log.
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
  EXPECT_FALSE(defeatWindow->IsShown);
}

}  // namespace level_defeat_window_test
