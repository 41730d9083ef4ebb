/*
 * Builds an identifier from two 64-bit draws, patches the version and variant bits, then writes
 * the digits from the highest nibble down.
 */
#include "src/core/guid.h"

#include <cstdint>
#include <random>

namespace game {

std::string Guid::NewGuid() {
  static std::mt19937_64 generator{std::random_device{}()};
  static const char kHex[] = "0123456789abcdef";
  uint64_t high = generator();
  uint64_t low = generator();
  // Version 4 and the RFC 4122 variant.
  high = (high & ~0xF000ull) | 0x4000ull;
  low = (low & ~(0xC000000000000000ull)) | 0x8000000000000000ull;
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 32; ++i) {
    if (i == 8 || i == 12 || i == 16 || i == 20) out.push_back('-');
    uint64_t word = i < 16 ? high : low;
    // Digit 0 uses shift 60 and digit 15 shift 0; digit 16 starts again at 60 in `low`.
    int shift = 60 - 4 * (i % 16);
    out.push_back(kHex[(word >> shift) & 0xF]);
  }
  return out;
}

}  // namespace game
