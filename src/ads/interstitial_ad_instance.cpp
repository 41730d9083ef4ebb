#include "src/ads/interstitial_ad_instance.h"

#include "src/ads/ad_request_factory.h"

namespace game {

InterstitialAdInstance::~InterstitialAdInstance() {
  if (_interstitialAd) _interstitialAd->Destroy();
}

void InterstitialAdInstance::Load() {
  if (_interstitialAd) _interstitialAd->Destroy();
  _interstitialAd = engine::AdService::Current().CreateInterstitial(_adID);
  _interstitialAd->onAdLoaded = [this] { OnLoaded(); };
  _interstitialAd->onAdFailedToLoad = [this](const engine::AdError&) { OnFailedToLoad(); };
  _interstitialAd->onAdClosed = [this] { OnShown(true); };
  // A card that cannot come up ends the request as well, so the caller is never left waiting.
  _interstitialAd->onAdFailedToShow = [this](const engine::AdError&) { OnShown(false); };
  _interstitialAd->LoadAd(AdRequestFactory::Create());
}

bool InterstitialAdInstance::IsLoad() const { return _interstitialAd && _interstitialAd->IsLoaded(); }

void InterstitialAdInstance::Show() {
  if (_interstitialAd) _interstitialAd->Show();
}

}  // namespace game
