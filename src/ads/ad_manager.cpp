/*
 * Keeps one ad instance for each ad type and hands show requests to it. The instances are created
 * and start loading when the ad service reports its initialization; until then requests are
 * answered with false.
 */
#include "src/ads/ad_manager.h"

#include "engine/core/log.h"
#include "src/ads/ad_settings.h"
#include "src/ads/interstitial_ad_instance.h"
#include "src/ads/reward_ad_instance.h"
#include "src/core/delegates_extensions.h"

namespace game {

AdManager::AdManager() {
  // The callback holds only a weak pointer, so an answer arriving after the manager is gone finds
  // nothing to lock and is dropped.
  std::weak_ptr<AdManager*> alive = _alive;
  engine::AdService::Current().Initialize([alive](const engine::AdInitializationStatus& status) {
    if (auto self = alive.lock()) (*self)->OnAdManagerInited(status);
  });
}

void AdManager::OnAdManagerInited(const engine::AdInitializationStatus&) {
  _inited = true;
  CreateAndLoadInterstitialAdInstance();
}

void AdManager::CreateAndLoadInterstitialAdInstance() {
  // Shared ownership is required: a waiting show request refers to its instance through
  // weak_from_this.
  auto interstitial = std::make_shared<InterstitialAdInstance>(AdSettings::LevelEndAdUnitId());
  interstitial->StartLoad();
  _ads[EAdType::LevelEnd] = std::move(interstitial);
  auto rewarded = std::make_shared<RewardAdInstance>(AdSettings::LevelRespawnAdUnitId());
  rewarded->StartLoad();
  _ads[EAdType::LevelRespawn] = std::move(rewarded);
}

void AdManager::TryShowAd(EAdType type, ResultDelegate onClose) {
  if (!_inited) {
    SafeInvoke(onClose, false);
    return;
  }
  if (auto found = _ads.find(type); found != _ads.end()) {
    // From here the instance owes the callback its answer.
    found->second->TryShow(std::move(onClose));
    return;
  }
  engine::Log::Error("There's no ad with type = " + ToString(type));
  SafeInvoke(onClose, false);
}

AdInstance* AdManager::ad(EAdType type) const {
  // Null before initialization; otherwise the map keeps ownership of the returned instance.
  auto found = _ads.find(type);
  return found != _ads.end() ? found->second.get() : nullptr;
}

}  // namespace game
