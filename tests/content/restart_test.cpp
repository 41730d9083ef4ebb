// A game that ends in the process (a test, the demo) leaves nothing behind in the process-wide
// registries that would point at its objects.
#include <gtest/gtest.h>

#include "engine/services/recording_vibration.h"
#include "engine/services/vibration_service.h"
#include "src/audio/vibration_controller.h"
#include "src/core/ui_event_manager.h"
#include "src/progress/localization.h"
#include "src/progress/world_module.h"
#include "src/ui/button_event_listener.h"
#include "support/game_scene_fixture.h"

namespace {

class RestartTest : public testing_support::GameSceneTest {};

TEST_F(RestartTest, AnEngineResetForgetsWhatTheGameRegistered) {
  engine::RecordingVibration vibration;
  engine::VibrationService::Install(&vibration);
  ASSERT_TRUE(StartGame());
  Step(30);
  ASSERT_FALSE(game::UIEventManager::OnWorldChanged.empty());
  ASSERT_FALSE(game::Localization::OnLocalize.empty());
  ASSERT_NE(game::WorldModule::currentWorld, nullptr);
  ASSERT_TRUE(game::VibrationController::hasVibrator());
  game::ButtonEventListener::SetAllButtonsInteractive(false);

  QuitGame();
  engine::VibrationService::Install(nullptr);
  EXPECT_TRUE(game::UIEventManager::OnScoreChanged.empty());
  EXPECT_TRUE(game::UIEventManager::OnWorldChanged.empty());
  EXPECT_TRUE(game::Localization::OnLocalize.empty());
  EXPECT_EQ(game::WorldModule::currentWorld, nullptr);
  EXPECT_FALSE(game::VibrationController::hasVibrator());
  EXPECT_TRUE(game::ButtonEventListener::AllButtonsInteractive());
}

}  // namespace
