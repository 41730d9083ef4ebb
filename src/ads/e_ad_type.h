#pragma once
// The kinds of advertisement the game shows.
#include <cstdint>
#include <string>

namespace game {

enum class EAdType : int32_t {
  LevelEnd = 0,      // interstitial on the way back to the main window
  LevelRespawn = 1,  // rewarded video that continues a lost level
};

// "LevelEnd", "LevelRespawn", or the number for a value outside the enumeration.
std::string ToString(EAdType type);

}  // namespace game
