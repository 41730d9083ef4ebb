#include "engine/core/random.h"

#include <chrono>

namespace engine {
namespace {

// xorshift128: small, and the same on every platform and standard library.
struct State {
  uint32_t x, y, z, w;
};

State Seeded(uint32_t seed) {
  State s{};
  s.x = seed;
  s.y = s.x * 1812433253u + 1u;
  s.z = s.y * 1812433253u + 1u;
  s.w = s.z * 1812433253u + 1u;
  return s;
}

State& Global() {
  static State state =
      Seeded(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return state;
}

uint32_t Next() {
  State& s = Global();
  uint32_t t = s.x ^ (s.x << 11);
  s.x = s.y;
  s.y = s.z;
  s.z = s.w;
  s.w = s.w ^ (s.w >> 19) ^ (t ^ (t >> 8));
  return s.w;
}

}  // namespace

void Random::InitState(uint32_t seed) { Global() = Seeded(seed); }

float Random::Value() {
  // 23 bits over an inclusive grid, so 0 and 1 can both come up.
  return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
