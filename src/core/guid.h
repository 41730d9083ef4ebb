#pragma once
// Random identifiers in the standard 36-character form ("8-4-4-4-12" lowercase hex, version 4).
// Drawn from a generator of their own so that the game's random sequence stays untouched.
#include <string>

namespace game {

struct Guid {
  static std::string NewGuid();
};

}  // namespace game
