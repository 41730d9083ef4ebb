// A game controller plugged in while the game runs rumbles; one pulled out takes the vibrator
// with it. SDL's virtual joysticks stand in for the hardware.
#include "engine/backend/sdl/game_controller_vibration.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "src/audio/vibration_controller.h"

namespace {

using game::VibrationController;

class GameControllerVibrationTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
  void TearDown() override {
    VibrationController::Reset();
    VibrationController::SetVibration(false);
    engine::VibrationService::Install(nullptr);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  // What the window backend does with the device events of one frame.
  static void DeliverDeviceEvents(engine::GameControllerVibration& vibration) {
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERDEVICEADDED, SDL_CONTROLLERDEVICEREMOVED) == 1) {
      vibration.Refresh();
    }
  }

  static int Rumble(void* userdata, Uint16, Uint16) {
    ++*static_cast<int*>(userdata);
    return 0;
  }
  int rumbles_ = 0;
};

TEST_F(GameControllerVibrationTest, AControllerPluggedInAfterStartRumblesUntilPulledOut) {
  engine::GameControllerVibration vibration;
  engine::VibrationService::Install(&vibration);
  VibrationController::SetVibration(true);
  VibrationController::Initialize();
  ASSERT_FALSE(VibrationController::hasVibrator()) << "no controller to begin with";

  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Test pad";
  desc.userdata = &rumbles_;
  desc.Rumble = &GameControllerVibrationTest::Rumble;
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  DeliverDeviceEvents(vibration);
  EXPECT_TRUE(vibration.HasVibrator());
  EXPECT_TRUE(VibrationController::hasVibrator());
  VibrationController::SmallVibrate();
  EXPECT_EQ(rumbles_, 1);

  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
  DeliverDeviceEvents(vibration);
  EXPECT_FALSE(VibrationController::hasVibrator());
  VibrationController::SmallVibrate();
  EXPECT_EQ(rumbles_, 1);
}

}  // namespace
