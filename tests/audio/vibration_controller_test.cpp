// Pulses reach the vibration service only with a vibrator and the setting on.
#include <gtest/gtest.h>

#include <vector>

#include "engine/services/vibration_service.h"
#include "src/audio/vibration_controller.h"

namespace {

using game::VibrationController;

// Stands in for the device: it reports a vibrator or none as told and keeps the length of each
// pulse in call order.
class RecordingVibrator : public engine::VibrationService {
 public:
  explicit RecordingVibrator(bool has) : has_(has) {}
  bool HasVibrator() const override { return has_; }
  void Vibrate(long milliseconds) override { pulses.push_back(milliseconds); }
  std::vector<long> pulses;

 private:
  bool has_;
};

class VibrationControllerTest : public ::testing::Test {
 protected:
  // The vibrator is a local variable of the test body and is gone by now, so nothing may pulse
  // before the service is uninstalled. The setting is static and is switched off for the next
  // test.
  void TearDown() override {
    VibrationController::Reset();
    VibrationController::SetVibration(false);
    engine::VibrationService::Install(nullptr);
  }
  static void PulseAll() {
    VibrationController::SmallVibrate();
    VibrationController::MediumVibrate();
    VibrationController::HardVibrate();
  }
};

TEST_F(VibrationControllerTest, PulsesNeedAVibratorTheSettingAndInitialize) {
  // The first row has all three conditions and gets the pulses in the order PulseAll sends them.
  // Each later row takes away exactly one condition and must get none.
  const struct {
    bool hasVibrator;
    bool setting;
    bool initialize;
    std::vector<long> pulses;
  } cases[] = {
      {true, true, true, {20, 50, 100}},
      {true, false, true, {}},
      {false, true, true, {}},
      {true, true, false, {}},
  };
  for (const auto& c : cases) {
    RecordingVibrator vibrator(c.hasVibrator);
    engine::VibrationService::Install(&vibrator);
    // Without this the vibrator found by Initialize in an earlier row would carry over, and the
    // last row, which skips Initialize, could still pulse.
    VibrationController::Reset();
    VibrationController::SetVibration(c.setting);
    if (c.initialize) VibrationController::Initialize();
    PulseAll();
    EXPECT_EQ(vibrator.pulses, c.pulses) << c.hasVibrator << c.setting << c.initialize;
  }
}

TEST_F(VibrationControllerTest, ResetForgetsTheVibrator) {
  RecordingVibrator vibrator(true);
  engine::VibrationService::Install(&vibrator);
  VibrationController::SetVibration(true);
  VibrationController::Initialize();
  // The setting was turned on and the service stays installed, so silence after this call shows
  // that the controller keeps its own state from Initialize.
  VibrationController::Reset();
  PulseAll();
  EXPECT_TRUE(vibrator.pulses.empty());
}

TEST_F(VibrationControllerTest, TheAnswerFollowsVibratorsThatComeAndGo) {
  RecordingVibrator none(false);
  RecordingVibrator rumble(true);
  engine::VibrationService::Install(&none);
  VibrationController::SetVibration(true);
  VibrationController::Initialize();
  engine::VibrationService::Install(&rumble);
  PulseAll();
  EXPECT_EQ(rumble.pulses, (std::vector<long>{20, 50, 100}));
  engine::VibrationService::Install(&none);
  EXPECT_FALSE(VibrationController::hasVibrator());
  // Reset stops the listening too: a later vibrator waits for the next Initialize.
  VibrationController::Reset();
  engine::VibrationService::Install(&rumble);
  EXPECT_FALSE(VibrationController::hasVibrator());
}

}  // namespace
