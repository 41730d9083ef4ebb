#pragma once
// Our own ad service: no network, no third party. An interstitial is a full-screen card the
// player closes; a rewarded ad is a card with a countdown in real time that grants the reward
// when it runs out and may be closed early (no reward). The card is state the front end draws.
// Nothing happens until Tick: timers advance there and queued notices are delivered there, so
// every notice reaches the game from the main loop (AdNoticePump calls Tick each frame).
#include <memory>
#include <string>
#include <string_view>

#include "engine/services/ad_service.h"

namespace engine {

enum class HouseAdBehaviour {
  AlwaysFill,  // initialises and loads on the next tick
  NeverFill,   // initialises; every load fails with "No fill"
  Offline,     // initialisation never completes; loads fail with a network error
  SlowLoad,    // initialises; loads succeed after slowLoadSeconds
};

// "always", "never", "offline" or "slow" (players and tests choose with --ads or GLOWGATE_ADS).
bool ParseHouseAdBehaviour(std::string_view name, HouseAdBehaviour& out);

struct HouseAdSettings {
  HouseAdBehaviour behaviour = HouseAdBehaviour::AlwaysFill;
  float slowLoadSeconds = 3.0f;
  float rewardedSeconds = 5.0f;
  // A rewarded card closes itself once the reward is granted.
  bool closeRewardedAtEnd = true;
  // Closes an interstitial after this many seconds (the self-playing demo); negative: never.
  float autoCloseInterstitialSeconds = -1.0f;
};

// What the card says. The engine knows no languages: the game sets these in the player's.
struct HouseAdTexts {
  std::string interstitial = "Interstitial";
  std::string rewardedVideo = "Rewarded video";
  // For ads requested for a test device.
  std::string testInterstitial = "Test interstitial";
  std::string testRewardedVideo = "Test rewarded video";
  // "%val%" stands for the whole seconds left.
  std::string rewardIn = "Reward in %val% s";
  std::string rewardEarned = "Reward earned";
  std::string thanks = "Thanks for playing";
};

struct HouseAdCard {
  bool visible = false;
  bool rewarded = false;
  std::string title;
  // The line under the title: the countdown, the reward earned, or thanks.
  std::string status;
  std::string adUnitId;
  // Rewarded only: seconds left until the reward.
  float remainingSeconds = 0.0f;
  bool rewardEarned = false;
};

enum class AdErrorCode { NotReady = 1, Network = 2, NoFill = 3, AlreadyShowing = 4 };

class HouseAdService final : public AdService {
 public:
  explicit HouseAdService(HouseAdSettings settings = {});
  ~HouseAdService() override;

  const HouseAdSettings& settings() const;
  void SetSettings(const HouseAdSettings& settings);
  // Also rewords a card on screen.
  void SetTexts(HouseAdTexts texts);

  void Initialize(std::function<void(const AdInitializationStatus&)> onComplete) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) override;

  // Advances loads and countdowns by real seconds, then delivers the notices queued so far.
  void Tick(float realDeltaSeconds);

  const HouseAdCard& card() const;
  // The player's close button.
  void CloseCard();
  bool initialized() const;
  // The request of the latest load, for tests.
  const AdRequest& lastRequest() const;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace engine
