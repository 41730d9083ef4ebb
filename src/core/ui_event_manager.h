#pragma once
// The hub through which gameplay tells the interface about score, progress, multiplier and
// world changes.
#include "engine/core/reset_on_restart.h"
#include "src/core/event.h"

namespace game {

struct UIEventManager {
  static inline Event<int> OnScoreChanged;
  static inline Event<float> OnLevelProgressChanged;
  static inline Event<int> OnMultiplyChanged;
  static inline Event<int> OnHitShown;
  static inline Event<int> OnScoreShown;
  static inline Event<> OnWorldChanged;

  static void Reset() {
    OnScoreChanged.Clear();
    OnLevelProgressChanged.Clear();
    OnMultiplyChanged.Clear();
    OnHitShown.Clear();
    OnScoreShown.Clear();
    OnWorldChanged.Clear();
  }
  static inline const engine::ResetOnRestart resetOnRestart{&Reset};
};

}  // namespace game
