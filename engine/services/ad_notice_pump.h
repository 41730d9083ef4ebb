#pragma once
// Ticks a house ad service once per frame in real time, which is where its notices reach
// the game. Place it on an object that lives as long as the service is used.
#include "engine/core/component.h"
#include "engine/core/time.h"
#include "engine/services/house_ad_service.h"

namespace engine {

class AdNoticePump : public Component {
 public:
  HouseAdService* service = nullptr;
  void Update() override {
    if (service != nullptr) service->Tick(Time::unscaledDeltaTime());
  }
};

}  // namespace engine
