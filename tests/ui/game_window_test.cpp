#include "src/ui/game_window.h"

#include <gtest/gtest.h>

#include "src/content/ui/window_animations.h"
#include "src/core/ui_event_manager.h"
#include "ui/windows_fixture.h"

namespace game_window_test {

using game::UIEventManager;
using game::WindowManager;
namespace anim = game::window_animations;

class GameWindowTest : public ui_test::WindowsTest {
 protected:
  game::GameWindowView* view() { return ViewOf<game::GameWindowView>(); }
  engine::TextLabel* points() { return view()->_addScoreLabel->_addScoreLabel; }
  engine::TextLabel* multiplier() { return view()->_multiplyLabel->_multLabel; }
};

TEST_F(GameWindowTest, OpeningShowsTheRunScoreAndResetsTheRest) {
  progress.currentLevel = 4;
  progress.totalScore = 80;
  WindowManager::ShowWindow<game::GameWindow>();
  UIEventManager::OnLevelProgressChanged.Invoke(0.6f);
  UIEventManager::OnMultiplyChanged.Invoke(3);
  UIEventManager::OnScoreShown.Invoke(9);
  Step();

  // A respawn reopens the window: the run score stays, everything else starts over.
  progress.totalScore = 95;
  WindowManager::ShowWindow<game::GameWindow>(nullptr, true);  // already on top: ignored
  WindowManager::ShowWindow<game::MainWindow>();
  WindowManager::ShowWindow<game::GameWindow>();
  EXPECT_EQ(view()->_scoreLabel->text(), "95");
  EXPECT_EQ(view()->_levelSlider->_currentLevelLabel->text(), "4");
  EXPECT_EQ(view()->_levelSlider->_nextLevelLabel->text(), "5");
  EXPECT_FLOAT_EQ(view()->_levelSlider->value(), 0.0f);
  EXPECT_FALSE(Active(points()));
  EXPECT_FALSE(Active(multiplier()));
  EXPECT_EQ(view()->_multiplyLabel->currentMultiply(), 1);
  EXPECT_EQ(multiplier()->color(), game::ColorController::PlayerColor);
}

TEST_F(GameWindowTest, TheLastLevelThereIsShowsItselfAsTheNext) {
  progress.currentLevel = 2147483647;
  WindowManager::ShowWindow<game::GameWindow>();
  EXPECT_EQ(view()->_levelSlider->_currentLevelLabel->text(), "2147483647");
  EXPECT_EQ(view()->_levelSlider->_nextLevelLabel->text(), "2147483647");
}

TEST_F(GameWindowTest, DoorPointsFloatUpAndHideAtTheEndOfTheirAnimation) {
  WindowManager::ShowWindow<game::GameWindow>();
  UIEventManager::OnScoreShown.Invoke(0);
  EXPECT_FALSE(Active(points())) << "a door worth nothing shows nothing";

  UIEventManager::OnScoreShown.Invoke(12);
  UIEventManager::OnScoreChanged.Invoke(112);
  EXPECT_TRUE(Active(points()));
  EXPECT_EQ(points()->text(), "+12");
  EXPECT_EQ(view()->_scoreLabel->text(), "112");
  StepSeconds(anim::kScoreAnimation * 0.5f);
  // The next door restarts the animation with its own number.
  UIEventManager::OnScoreShown.Invoke(15);
  // Measured from the first door this is 0.5 + 0.8 = 1.3 animation lengths. Points still showing
  // here prove that the second door restarted the animation.
  StepSeconds(anim::kScoreAnimation * 0.8f);
  EXPECT_TRUE(Active(points()));
  EXPECT_EQ(points()->text(), "+15");
  // Now 0.8 + 0.3 = 1.1 lengths after the second door, so its animation is over.
  StepSeconds(anim::kScoreAnimation * 0.3f);
  EXPECT_FALSE(Active(points()));
}

TEST_F(GameWindowTest, MultiplierGrowsWithEachStepAndFadesWhenItFallsBack) {
  WindowManager::ShowWindow<game::GameWindow>();
  // This name hides the fixture's Step within the test, so time is advanced with StepSeconds.
  struct Step {
    int multiply;
    float scale;
  };
  // From 0.6 at x1 to full size at the largest multiplier.
  for (const Step& s : {Step{2, 0.6f + 0.4f / 9.0f}, Step{5, 0.6f + 1.6f / 9.0f}, Step{10, 1.0f}}) {
    UIEventManager::OnMultiplyChanged.Invoke(s.multiply);
    EXPECT_TRUE(Active(multiplier()));
    EXPECT_EQ(multiplier()->text(), "x" + std::to_string(s.multiply));
    // The scale is 0.6 + 0.4 * (multiply - 1) / 9: x2 gives about 0.644, x5 about 0.778 and x10
    // exactly 1.
    EXPECT_NEAR(multiplier()->transform().localScale().x, s.scale, 1e-5f);
    EXPECT_FLOAT_EQ(multiplier()->transform().localScale().z, 1.0f);
  }
  UIEventManager::OnMultiplyChanged.Invoke(1);
  EXPECT_TRUE(Active(multiplier())) << "it fades out first";
  // The extra 0.05 seconds carries the clock safely past the end of the fade.
  StepSeconds(anim::kClearMultiply + 0.05f);
  EXPECT_FALSE(Active(multiplier()));
  EXPECT_EQ(view()->_multiplyLabel->currentMultiply(), 1);
  EXPECT_EQ(multiplier()->text(), "x10") << "the faded label keeps its text";
}

TEST_F(GameWindowTest, EventsWhileClosedLeaveNoTraceOnTheNextOpening) {
  UIEventManager::OnScoreShown.Invoke(30);
  UIEventManager::OnMultiplyChanged.Invoke(4);
  UIEventManager::OnLevelProgressChanged.Invoke(0.9f);
  EXPECT_FALSE(Active(points()));
  WindowManager::ShowWindow<game::GameWindow>();
  // Sixty frames give an animation left over from the earlier events time to show itself.
  Step(60);
  EXPECT_FALSE(Active(points()));
  EXPECT_FALSE(Active(multiplier()));
  EXPECT_FLOAT_EQ(view()->_levelSlider->value(), 0.0f);
}

}  // namespace game_window_test
