#pragma once
// The game's one way to show an advertisement. Before the service has finished initialising
// (never, offline) every request answers false at once.
#include <map>
#include <memory>

#include "engine/services/ad_service.h"
#include "src/ads/ad_instance.h"
#include "src/ads/e_ad_type.h"
#include "src/core/common.h"

namespace game {

class AdManager {
 public:
  // Starts the service's initialisation.
  AdManager();
  AdManager(const AdManager&) = delete;
  AdManager& operator=(const AdManager&) = delete;

  // `onClose` (may be empty) runs exactly once, when the ad is over: true for a closed
  // interstitial or a rewarded video whose reward was earned, false otherwise.
  void TryShowAd(EAdType type, ResultDelegate onClose);

  void OnAdManagerInited(const engine::AdInitializationStatus& status);
  // Creates both ad slots and starts their loads.
  void CreateAndLoadInterstitialAdInstance();

  bool inited() const { return _inited; }
  AdInstance* ad(EAdType type) const;

 private:
  bool _inited = false;
  std::map<EAdType, std::shared_ptr<AdInstance>> _ads;
  // The service may finish initialising after the scene that made this manager is gone.
  std::shared_ptr<AdManager*> _alive = std::make_shared<AdManager*>(this);
};

}  // namespace game
