#pragma once
// The advertising service as the game sees it: initialise once, then interstitial and
// rewarded ad objects per ad unit identifier, each loaded with a request and showing itself
// when loaded. Notices (loaded, failed, reward, closed) arrive later on the main loop, never
// from inside the call that caused them; subscribe by setting the callbacks, empty ones are
// skipped. After Destroy an ad object sends nothing more.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AdRequest {
  // Devices that get test ads.
  std::vector<std::string> testDeviceIds;

  AdRequest& AddTestDevice(std::string id) {
    testDeviceIds.push_back(std::move(id));
    return *this;
  }
  bool NamesTestDevice() const { return !testDeviceIds.empty(); }
};

struct AdError {
  int code = 0;
  std::string message;
};

struct AdReward {
  std::string type = "reward";
  double amount = 1.0;
};

struct AdInitializationStatus {
  bool ready = true;
};

// What both kinds of full-screen ad share.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual const std::string& adUnitId() const = 0;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Showing while nothing is loaded (or another ad is up) answers onAdFailedToShow.
  virtual void Show() = 0;
  virtual void Destroy() = 0;

  std::function<void()> onAdLoaded;
  std::function<void(const AdError&)> onAdFailedToLoad;
  std::function<void(const AdError&)> onAdFailedToShow;
  std::function<void()> onAdOpening;
  std::function<void()> onAdClosed;
};

class InterstitialAd : public FullScreenAd {};

class RewardedAd : public FullScreenAd {
 public:
  // Before onAdClosed, and only when the player watched to the end.
  std::function<void(const AdReward&)> onUserEarnedReward;
};

class AdService {
 public:
  virtual ~AdService() = default;
  // `onComplete` runs once, later, when the service is ready (never, without a network).
  virtual void Initialize(std::function<void(const AdInitializationStatus&)> onComplete) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) = 0;

  // The service chosen at start-up; one that never becomes ready until something is installed.
  static AdService& Current();
  static void Install(AdService* service);
};

}  // namespace engine
