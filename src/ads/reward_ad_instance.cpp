#include "src/ads/reward_ad_instance.h"

#include "src/ads/ad_request_factory.h"

namespace game {

RewardAdInstance::~RewardAdInstance() {
  // Its notices call back into this slot.
  if (_rewardedAd) _rewardedAd->Destroy();
}

void RewardAdInstance::Load() {
  // The previous video is dropped; the service keeps it alive while one of its notices runs.
  _rewardedAd = engine::AdService::Current().CreateRewarded(_adID);
  _rewardedAd->onAdLoaded = [this] { OnLoaded(); };
  _rewardedAd->onAdFailedToLoad = [this](const engine::AdError&) { OnFailedToLoad(); };
  _rewardedAd->onAdFailedToShow = [this](const engine::AdError&) { OnShown(false); };
  _rewardedAd->onUserEarnedReward = [this](const engine::AdReward&) { _isRewardCollected = true; };
  _rewardedAd->onAdClosed = [this] { OnShown(_isRewardCollected); };
  _rewardedAd->LoadAd(AdRequestFactory::Create());
}

bool RewardAdInstance::IsLoad() const { return _rewardedAd && _rewardedAd->IsLoaded(); }

void RewardAdInstance::Show() {
  _isRewardCollected = false;
  if (_rewardedAd) _rewardedAd->Show();
}

}  // namespace game
