#pragma once
// Ad requests as the game makes them: each names the test device.
#include "engine/services/ad_service.h"
#include "src/ads/ad_settings.h"

namespace game {

struct AdRequestFactory {
  static engine::AdRequest Create() {
    engine::AdRequest request;
    request.AddTestDevice(AdSettings::TestDeviceId());
    return request;
  }
};

}  // namespace game
