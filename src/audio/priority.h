#pragma once
// How much an audio element may push others aside: a High effect may take over a speaker that
// plays a Normal one. Music is always High.
#include <cstdint>

namespace game {

enum class Priority : int32_t { Normal = 0, High = 1 };

}  // namespace game
