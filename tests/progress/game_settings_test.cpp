// The stored vibration switch and its hand-over to the vibration controller at start.
#include <gtest/gtest.h>

#include "progress/progress_fixture.h"
#include "src/audio/vibration_controller.h"
#include "src/progress/game_settings_controller.h"

namespace {

class GameSettingsTest : public progress_testing::ProgressTest {
 protected:
  void TearDown() override {
    game::VibrationController::SetVibration(false);
    ProgressTest::TearDown();
  }
};

TEST_F(GameSettingsTest, VibrationIsOnAtFirstAndTheChoiceSurvivesARestart) {
  {
    game::BitModule bits;
    game::GameSettingsController settings(bits);
    EXPECT_TRUE(settings.HasVibration());
    EXPECT_TRUE(game::VibrationController::hasVibration());
    settings.SetVibration(false);
    EXPECT_TRUE(game::VibrationController::hasVibration());  // the window tells the controller itself
    NextFrame();
  }
  game::BitModule bits;
  game::GameSettingsController settings(bits);
  EXPECT_FALSE(settings.HasVibration());
  EXPECT_FALSE(game::VibrationController::hasVibration());
}

}  // namespace
