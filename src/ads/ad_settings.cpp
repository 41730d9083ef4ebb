/*
 * Hands out the build-time ad identifiers as strings and turns ad types into readable names.
 */
#include "src/ads/ad_settings.h"

#include "src/ads/e_ad_type.h"

namespace game {

// The static is built on the first call and kept, so the returned reference stays valid
// afterwards.
const std::string& AdSettings::LevelEndAdUnitId() {
  static const std::string id = GLOWGATE_AD_UNIT_LEVEL_END;
  return id;
}

const std::string& AdSettings::LevelRespawnAdUnitId() {
  static const std::string id = GLOWGATE_AD_UNIT_LEVEL_RESPAWN;
  return id;
}

const std::string& AdSettings::TestDeviceId() {
  static const std::string id = GLOWGATE_AD_TEST_DEVICE;
  return id;
}

std::string ToString(EAdType type) {
  switch (type) {
    case EAdType::LevelEnd: return "LevelEnd";
    case EAdType::LevelRespawn: return "LevelRespawn";
  }
  return std::to_string(static_cast<int32_t>(type));
}

}  // namespace game
