#pragma once
// Counters read from a save can hold any int; adding to them stops at the limits instead of
// wrapping (undefined, and the wrapped negative value would be saved back).
#include <limits>

namespace game {

constexpr int SaturatingAdd(int a, int b) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  if (b > 0 && a > kMax - b) return kMax;
  if (b < 0 && a < kMin - b) return kMin;
  return a + b;
}

}  // namespace game
