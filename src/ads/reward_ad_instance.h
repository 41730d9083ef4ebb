#pragma once
// The respawn rewarded video: succeeds only when the reward was earned during this show.
#include <memory>

#include "engine/services/ad_service.h"
#include "src/ads/ad_instance.h"

namespace game {

class RewardAdInstance final : public AdInstance {
 public:
  using AdInstance::AdInstance;
  ~RewardAdInstance() override;

  const std::shared_ptr<engine::RewardedAd>& rewardedAd() const { return _rewardedAd; }

 protected:
  void Show() override;
  void Load() override;
  bool IsLoad() const override;
  bool ReloadsForRequestAfterFailedLoad() const override { return true; }

 private:
  std::shared_ptr<engine::RewardedAd> _rewardedAd;
  bool _isRewardCollected = false;
};

}  // namespace game
