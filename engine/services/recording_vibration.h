#pragma once
// A vibration service that only remembers its pulses, for tests and headless runs.
#include <vector>

#include "engine/services/vibration_service.h"

namespace engine {

class RecordingVibration final : public VibrationService {
 public:
  explicit RecordingVibration(bool hasVibrator = true) : hasVibrator_(hasVibrator) {}

  bool HasVibrator() const override { return hasVibrator_; }
  void SetHasVibrator(bool has) { hasVibrator_ = has; }
  // Every request is recorded, even without a vibrator: callers are the ones to check.
  void Vibrate(long milliseconds) override { pulses_.push_back(milliseconds); }

  const std::vector<long>& pulses() const { return pulses_; }
  void Clear() { pulses_.clear(); }

 private:
  bool hasVibrator_;
  std::vector<long> pulses_;
};

}  // namespace engine
