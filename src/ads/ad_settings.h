#pragma once
// The ad unit identifiers and the test device, fixed when the game is built.
#include <string>

namespace game {

struct AdSettings {
  static const std::string& LevelEndAdUnitId();
  static const std::string& LevelRespawnAdUnitId();
  // Every ad request names this device, so the service serves it test ads.
  static const std::string& TestDeviceId();
};

}  // namespace game
