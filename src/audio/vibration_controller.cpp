#include "src/audio/vibration_controller.h"

#include "engine/services/vibration_service.h"

namespace game {

void VibrationController::Initialize() {
  _hasVibrator = engine::VibrationService::Current().HasVibrator();
  _vibratorChanged = engine::VibrationService::OnVibratorChanged().Connect(
      [] { _hasVibrator = engine::VibrationService::Current().HasVibrator(); });
}

void VibrationController::Vibrate(long milliseconds) {
  if (_hasVibrator && _hasVibration) engine::VibrationService::Current().Vibrate(milliseconds);
}

}  // namespace game
