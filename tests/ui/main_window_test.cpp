#include "src/ui/main_window.h"

#include <gtest/gtest.h>

#include "ui/windows_fixture.h"

namespace main_window_test {

using game::WindowManager;

class MainWindowTest : public ui_test::WindowsTest {
 protected:
  game::MainWindowView* view() { return ViewOf<game::MainWindowView>(); }
};

TEST_F(MainWindowTest, OpeningShowsProgressAndRunsTheIdleLevel) {
  progress.currentLevel = 7;
  progress.totalScore = 120;
  progress.bestScore = 300;
  worlds.unseen = true;
  WindowManager::ShowWindow<game::MainWindow>();
  Step();
  EXPECT_EQ(view()->_currentLevelLabel->text(), "Level 7");
  EXPECT_EQ(view()->_currentScoreLabel->text(), "120");
  EXPECT_EQ(view()->_bestScoreLabel->text(), "Best: 300");
  EXPECT_TRUE(Active(view()->_normalScoreContainer));
  EXPECT_FALSE(Active(view()->_newBestScoreContainer));
  EXPECT_TRUE(Active(view()->_worldPimp));
  EXPECT_FALSE(Active(view()->cheatMenuBtn)) << "no developer menu in the game";
  EXPECT_EQ(view()->_currentLevelLabel->color(), game::ColorController::PlayerColor);
  EXPECT_EQ(flow.simulateCalls, 1);
  EXPECT_EQ(flow.calls(), 1);
}

TEST_F(MainWindowTest, ANewBestScoreHasItsOwnPresentation) {
  progress.totalScore = 450;
  progress.hasBestScore = true;
  WindowManager::ShowWindow<game::MainWindow>();
  EXPECT_TRUE(Active(view()->_newBestScoreContainer));
  EXPECT_FALSE(Active(view()->_normalScoreContainer));
  EXPECT_EQ(view()->_newBestScoreLabel->text(), "450");
}

TEST_F(MainWindowTest, TouchingTheBackgroundStartsTheLevelOnThePress) {
  WindowManager::ShowWindow<game::MainWindow>();
  Step();
  backend_.Press(CenterOf(view()->bgBtn->gameObject()));
  Step();
  EXPECT_EQ(flow.startGameCalls, 1) << "a press starts the level, no release needed";
  backend_.Release();
  Step();
  EXPECT_EQ(flow.startGameCalls, 1);
}

TEST_F(MainWindowTest, SettingsOpenAboveAndClosingThemRefreshesWithoutRestartingTheIdleLevel) {
  WindowManager::ShowWindow<game::MainWindow>();
  Step();
  Tap(view()->settingsBtn->gameObject());
  EXPECT_EQ(Top(), settingsWindow.get());
  EXPECT_TRUE(mainWindow->IsShown);
  EXPECT_FALSE(mainWindow->IsFocused);

  progress.currentLevel = 9;
  worlds.unseen = true;
  TapKey(engine::KeyCode::Escape);
  EXPECT_EQ(Top(), mainWindow.get());
  EXPECT_TRUE(mainWindow->IsFocused);
  EXPECT_EQ(view()->_currentLevelLabel->text(), "Level 9");
  EXPECT_TRUE(Active(view()->_worldPimp));
  EXPECT_EQ(flow.simulateCalls, 1);
}

TEST_F(MainWindowTest, ButtonsOpenTheirWindowsAndTheBackKeyDoesNothing) {
  WindowManager::ShowWindow<game::MainWindow>();
  Step();
  TapKey(engine::KeyCode::Escape);
  EXPECT_EQ(Top(), mainWindow.get());

  Tap(view()->worldShopBtn->gameObject());
  EXPECT_EQ(game::WindowManager::OpenWindows(), (std::vector<game::WindowBase*>{shopWindow.get()}));
  TapKey(engine::KeyCode::Escape);
  EXPECT_EQ(Top(), mainWindow.get());

  Tap(view()->infoBtn->gameObject());
  EXPECT_EQ(game::WindowManager::OpenWindows(), (std::vector<game::WindowBase*>{infoWindow.get()}));
  Tap(ViewOf<game::InfoWindowView>()->fadeButton->gameObject());
  EXPECT_EQ(Top(), mainWindow.get());
  EXPECT_EQ(flow.startGameCalls, 0)
      << "the taps on buttons never reach the play background";
}

}  // namespace main_window_test
