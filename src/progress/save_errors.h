#pragma once
// The save writes of this run that failed. A run that could not keep the player's progress
// must say so: the game tells the player, the demo ends with the reason and a failing status.
#include <string>

#include "engine/core/reset_on_restart.h"

namespace game {

class SaveErrors {
 public:
  // A save file (or its folder) that could not be made or written; `why` names it.
  static void Record(const std::string& why);
  static int count() { return _count; }
  // The first failure's reason; empty when every write landed.
  static const std::string& first() { return _first; }
  static void Reset();
  static inline const engine::ResetOnRestart resetOnRestart{&Reset};

 private:
  static inline int _count = 0;
  static inline std::string _first;
};

}  // namespace game
