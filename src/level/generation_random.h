#pragma once
// The generator's draws, with the integer range taken inclusive of both ends.
#include "engine/core/random.h"

namespace game::generation_random {

inline int IntRange(int minInclusive, int maxInclusive) {
  return engine::Random::Range(minInclusive, maxInclusive + 1);
}
inline float FloatRange(float minInclusive, float maxInclusive) {
  return engine::Random::Range(minInclusive, maxInclusive);
}
inline float Value() { return engine::Random::Value(); }

}  // namespace game::generation_random
