#pragma once
// The pulses a run gives: a small one per door, a medium one per obstacle hit and at the finish.

namespace game {

class ILevelHaptics {
 public:
  virtual ~ILevelHaptics() = default;
  virtual void SmallVibrate() = 0;
  virtual void MediumVibrate() = 0;
};

}  // namespace game
