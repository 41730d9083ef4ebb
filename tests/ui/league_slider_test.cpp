#include "src/ui/league_slider.h"

#include <gtest/gtest.h>

#include "src/content/ui/window_animations.h"
#include "ui/windows_fixture.h"

namespace league_slider_test {

using game::ButtonEventListener;
using game::WindowManager;
namespace anim = game::window_animations;

class LeagueSliderTest : public ui_test::WindowsTest {
 protected:
  game::LeagueSlider* slider() { return ViewOf<game::MainWindowView>()->_leagueSlider; }
  float bar() { return slider()->_leagueProgressSlider->value(); }
  std::string current() { return slider()->_currentLeagueLabel->text(); }
  std::string next() { return slider()->_nextLeagueLabel->text(); }
  std::string title() { return slider()->_currentLeagueTitle->text(); }
  // Back to the main window after a level, as the game flow does.
  void ReturnToMain(int league, float leagueProgress) {
    progress.SetLeague(league, leagueProgress);
    WindowManager::ShowWindow<game::GameWindow>();
    WindowManager::ShowWindow<game::MainWindow>();
    Step();
  }
};

TEST_F(LeagueSliderTest, FirstOpeningShowsTheLeagueWithoutAnimation) {
  progress.SetLeague(40, 0.5f);
  WindowManager::ShowWindow<game::MainWindow>();
  EXPECT_EQ(title(), "League 40");
  EXPECT_EQ(current(), "40");
  EXPECT_EQ(next(), "39");
  EXPECT_FLOAT_EQ(bar(), 0.5f);
}

TEST_F(LeagueSliderTest, ProgressWithinALeagueSlides) {
  progress.SetLeague(40, 0.2f);
  WindowManager::ShowWindow<game::MainWindow>();
  ReturnToMain(40, 0.6f);
  EXPECT_GT(bar(), 0.2f);
  EXPECT_LT(bar(), 0.6f);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(bar(), 0.6f);
  ReturnToMain(40, 0.6f);
  EXPECT_FLOAT_EQ(bar(), 0.6f) << "unchanged progress: nothing moves";
}

TEST_F(LeagueSliderTest, PromotionBlocksEveryButtonUntilTheBadgeAnimationEnds) {
  progress.SetLeague(40, 0.5f);
  WindowManager::ShowWindow<game::MainWindow>();
  ReturnToMain(38, 0.25f);  // two leagues at once: one sequence, the final league

  EXPECT_FALSE(ButtonEventListener::AllButtonsInteractive());
  EXPECT_EQ(next(), "37") << "the next league shows from the start";
  EXPECT_EQ(current(), "40");
  EXPECT_EQ(title(), "League 40");
  {
    engine::LogCapture capture;
    auto* view = ViewOf<game::MainWindowView>();
    Tap(view->settingsBtn->gameObject());
    Tap(view->bgBtn->gameObject());
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "All Buttons Are Disabled"));
  }
  EXPECT_EQ(Top(), mainWindow.get());
  EXPECT_EQ(flow.startGameCalls, 0);

  // The bar fills, then the badge comes up with the new number.
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(bar(), 1.0f);
  EXPECT_TRUE(Active(slider()->_newCurrentLeagueContainer));
  EXPECT_EQ(slider()->_newCurrentLeagueLabel->text(), "38");
  StepSeconds(1.0f);
  EXPECT_EQ(title(), "League 38");
  EXPECT_EQ(current(), "40");
  EXPECT_EQ(slider()->_newCurrentLeagueImage->color(), game::ColorController::PlayerColor);
  EXPECT_FALSE(ButtonEventListener::AllButtonsInteractive());

  StepSeconds(anim::kNewLeague - 0.9f);
  EXPECT_TRUE(ButtonEventListener::AllButtonsInteractive());
  EXPECT_FALSE(Active(slider()->_newCurrentLeagueContainer));
  EXPECT_EQ(current(), "38");
  EXPECT_FALSE(slider()->_animator->enabled());
  EXPECT_LT(bar(), 1.0f);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(bar(), 0.25f);

  Tap(ViewOf<game::MainWindowView>()->settingsBtn->gameObject());
  EXPECT_EQ(Top(), settingsWindow.get());
}

TEST_F(LeagueSliderTest, DemotionShowsTheNewLeagueAtOnceAndSlidesDownFromFull) {
  progress.SetLeague(39, 0.1f);
  WindowManager::ShowWindow<game::MainWindow>();
  ReturnToMain(40, 0.8f);
  EXPECT_TRUE(ButtonEventListener::AllButtonsInteractive());
  EXPECT_EQ(title(), "League 40");
  EXPECT_EQ(current(), "40");
  EXPECT_EQ(next(), "39");
  EXPECT_GT(bar(), 0.8f) << "filled at once, then sliding down";
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(bar(), 0.8f);
  EXPECT_FALSE(Active(slider()->_newCurrentLeagueContainer));
}

}  // namespace league_slider_test
