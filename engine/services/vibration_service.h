#pragma once
// Haptic pulses. The SDL front end maps them to game-controller rumble; tests use a recorder.
namespace engine {

class VibrationService {
 public:
  virtual ~VibrationService() = default;
  virtual bool HasVibrator() const = 0;
  virtual void Vibrate(long milliseconds) = 0;

  // The service chosen at start-up; one without a vibrator until something is installed.
  static VibrationService& Current();
  static void Install(VibrationService* service);
};

}  // namespace engine
