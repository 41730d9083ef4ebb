/*
 * Wraps one engine interstitial behind the load, show and ready hooks it overrides from
 * AdInstance.
 */
#pragma once
// The level-end interstitial.
#include <memory>

#include "engine/services/ad_service.h"
#include "src/ads/ad_instance.h"

namespace game {

class InterstitialAdInstance final : public AdInstance {
 public:
  using AdInstance::AdInstance;
  ~InterstitialAdInstance() override;

  const std::shared_ptr<engine::InterstitialAd>& interstitialAd() const { return _interstitialAd; }

 protected:
  void Show() override;
  void Load() override;
  bool IsLoad() const override;
  bool ReloadsForRequestAfterFailedLoad() const override { return false; }

 private:
  // Null until the first Load. Its notices capture this slot, so the destructor must destroy it.
  std::shared_ptr<engine::InterstitialAd> _interstitialAd;
};

}  // namespace game
