#pragma once
// Short haptic pulses, given only when the device has a vibrator and the player wants them.
#include "engine/core/reset_on_restart.h"
#include "engine/core/subscription.h"

namespace game {

class VibrationController {
 public:
  static constexpr long kSmallMs = 20;
  static constexpr long kMediumMs = 50;
  static constexpr long kHardMs = 100;

  // Asks the vibration service whether the device can vibrate, and asks again whenever the
  // answer may change (a game controller plugged in or out) until Reset.
  static void Initialize();
  static void Reset() {
    _hasVibrator = false;
    _vibratorChanged.Reset();
  }
  static inline const engine::ResetOnRestart resetOnRestart{&Reset};
  static void SetVibration(bool hasVibration) { _hasVibration = hasVibration; }

  static void SmallVibrate() { Vibrate(kSmallMs); }
  static void MediumVibrate() { Vibrate(kMediumMs); }
  static void HardVibrate() { Vibrate(kHardMs); }

  static bool hasVibrator() { return _hasVibrator; }
  static bool hasVibration() { return _hasVibration; }

 private:
  static void Vibrate(long milliseconds);

  static inline bool _hasVibrator = false;
  static inline bool _hasVibration = false;
  static inline engine::Subscription _vibratorChanged;
};

}  // namespace game
