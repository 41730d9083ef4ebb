#pragma once
// Haptic pulses. The SDL front end maps them to game-controller rumble; tests use a recorder.
#include "engine/core/event.h"

namespace engine {

class VibrationService {
 public:
  virtual ~VibrationService() = default;
  virtual bool HasVibrator() const = 0;
  virtual void Vibrate(long milliseconds) = 0;

  // The service chosen at start-up; one without a vibrator until something is installed.
  static VibrationService& Current();
  // Raises OnVibratorChanged.
  static void Install(VibrationService* service);

  // Raised when HasVibrator of the current service may answer differently: another service is
  // installed, or a controller was plugged in or out. Listeners ask Current() again.
  static Event<>& OnVibratorChanged();
};

}  // namespace engine
