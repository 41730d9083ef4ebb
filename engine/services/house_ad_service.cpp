#include "engine/services/house_ad_service.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

enum class Notice { Loaded, FailedToLoad, FailedToShow, Opening, Reward, Closed };

// Timers add up frame times; without slack, 3 s at 60 frames a second would end a frame late.
constexpr float kTimerSlack = 1e-4f;

// State every house ad object shares with the service, so neither outlives what it uses.
struct Slot {
  std::string adUnitId;
  bool rewarded = false;
  bool loading = false;
  bool loaded = false;
  bool destroyed = false;
  bool testDevice = false;
  float loadLeft = 0.0f;
  // Weak because the ad object owns this slot; a strong pointer back would keep both alive for
  // good. The `rewarded` flag tells which of the two is set.
  std::weak_ptr<InterstitialAd> interstitial;
  std::weak_ptr<RewardedAd> rewardedAd;
};

// Copies the callback first: the game may drop or replace the ad object from inside it.
template <class Ad>
void Deliver(Ad& ad, Notice notice, const AdError& error) {
  switch (notice) {
    case Notice::Loaded: if (auto f = ad.onAdLoaded) f(); break;
    case Notice::FailedToLoad: if (auto f = ad.onAdFailedToLoad) f(error); break;
    case Notice::FailedToShow: if (auto f = ad.onAdFailedToShow) f(error); break;
    case Notice::Opening: if (auto f = ad.onAdOpening) f(); break;
    case Notice::Closed: if (auto f = ad.onAdClosed) f(); break;
    // Interstitials have no reward callback, so this template could not name it for both kinds;
    // DeliverReward handles it.
    case Notice::Reward: break;
  }
}
void DeliverReward(RewardedAd& ad) {
  if (auto f = ad.onUserEarnedReward) f(AdReward{});
}

}  // namespace

struct HouseAdService::Core {
  HouseAdSettings settings;
  HouseAdTexts texts;
  bool initialized = false;
  std::vector<std::function<void()>> queue;
  HouseAdCard card;
  // Whether the card on screen was requested for a test device.
  bool testCard = false;
  // The countdown as the status says it; reworded only when the whole seconds change.
  int wordedSeconds = 0;
  float cardElapsed = 0.0f;
  std::shared_ptr<Slot> showing;
  std::vector<std::weak_ptr<Slot>> slots;
  AdRequest lastRequest;

  // Whether to deliver is decided when the notice runs, not when it is queued: a slot destroyed or
  // an ad released in between silences notices already waiting.
  void Queue(const std::shared_ptr<Slot>& slot, Notice notice, AdError error = {}) {
    std::weak_ptr<Slot> weak = slot;
    queue.push_back([weak, notice, error] {
      std::shared_ptr<Slot> s = weak.lock();
      if (!s || s->destroyed) return;
      if (s->rewarded) {
        // Held here so that the object lives until its callback returns.
        std::shared_ptr<RewardedAd> ad = s->rewardedAd.lock();
        if (!ad) return;
        if (notice == Notice::Reward) {
          DeliverReward(*ad);
        } else {
          Deliver(*ad, notice, error);
        }
      } else {
        std::shared_ptr<InterstitialAd> ad = s->interstitial.lock();
        if (ad) Deliver(*ad, notice, error);
      }
    });
  }

  void Load(const std::shared_ptr<Slot>& slot, const AdRequest& request) {
    // Recorded before the checks, so lastRequest also shows requests that are then ignored.
    lastRequest = request;
    if (slot->destroyed || slot->loading) return;
    slot->testDevice = request.NamesTestDevice();
    // Reloading a ready ad gives up the loaded one at once; it cannot be shown until the new load
    // succeeds.
    slot->loaded = false;
    if (settings.behaviour == HouseAdBehaviour::Offline) {
      Queue(slot, Notice::FailedToLoad, AdError{static_cast<int>(AdErrorCode::Network), "Network error"});
      return;
    }
    if (settings.behaviour == HouseAdBehaviour::NeverFill) {
      Queue(slot, Notice::FailedToLoad, AdError{static_cast<int>(AdErrorCode::NoFill), "No fill"});
      return;
    }
    slot->loading = true;
    // Zero still waits for the next Advance, so IsLoaded does not turn true inside LoadAd. The
    // slow delay is copied here, and later settings changes leave a running load alone.
    slot->loadLeft = settings.behaviour == HouseAdBehaviour::SlowLoad ? settings.slowLoadSeconds : 0.0f;
  }

  void Show(const std::shared_ptr<Slot>& slot) {
    if (slot->destroyed) return;
    if (card.visible) {
      Queue(slot, Notice::FailedToShow,
            AdError{static_cast<int>(AdErrorCode::AlreadyShowing), "An ad is already showing"});
      return;
    }
    if (!slot->loaded) {
      Queue(slot, Notice::FailedToShow, AdError{static_cast<int>(AdErrorCode::NotReady), "Ad not ready"});
      return;
    }
    slot->loaded = false;
    card = HouseAdCard{};
    card.visible = true;
    card.rewarded = slot->rewarded;
    card.adUnitId = slot->adUnitId;
    card.remainingSeconds = slot->rewarded ? settings.rewardedSeconds : 0.0f;
    cardElapsed = 0.0f;
    testCard = slot->testDevice;
    Reword();
    showing = slot;
    Queue(slot, Notice::Opening);
  }

  int SecondsLeft() const { return std::max(0, static_cast<int>(std::ceil(card.remainingSeconds - kTimerSlack))); }

  void Reword() {
    wordedSeconds = SecondsLeft();
    if (card.rewarded) {
      card.title = testCard ? texts.testRewardedVideo : texts.rewardedVideo;
      if (card.rewardEarned) {
        card.status = texts.rewardEarned;
      } else {
        card.status = texts.rewardIn;
        const size_t at = card.status.find("%val%");
        if (at != std::string::npos) card.status.replace(at, 5, std::to_string(wordedSeconds));
      }
    } else {
      card.title = testCard ? texts.testInterstitial : texts.interstitial;
      card.status = texts.thanks;
    }
  }

  // Closing a rewarded card early yields Closed without Reward, since Advance stops counting once
  // the card is hidden. A second call does nothing.
  void CloseCard() {
    if (!card.visible) return;
    card.visible = false;
    std::shared_ptr<Slot> slot = std::move(showing);
    showing.reset();
    if (slot) Queue(slot, Notice::Closed);
  }

  // Takes down this ad's card without a Closed notice, as the destroyed flag blocks all further
  // delivery for the slot.
  void Destroy(Slot& slot) {
    slot.destroyed = true;
    slot.loading = false;
    slot.loaded = false;
    if (showing.get() == &slot) {
      card.visible = false;
      showing.reset();
    }
  }

  void Advance(float dt) {
    for (auto& weak : slots) {
      std::shared_ptr<Slot> slot = weak.lock();
      if (!slot || !slot->loading) continue;
      slot->loadLeft -= dt;
      if (slot->loadLeft > kTimerSlack) continue;
      slot->loading = false;
      slot->loaded = true;
      Queue(slot, Notice::Loaded);
    }
    if (!card.visible) return;
    cardElapsed += dt;
    if (card.rewarded) {
      card.remainingSeconds = std::max(0.0f, settings.rewardedSeconds - cardElapsed);
      if (card.remainingSeconds <= kTimerSlack && !card.rewardEarned) {
        card.remainingSeconds = 0.0f;
        card.rewardEarned = true;
        if (showing) Queue(showing, Notice::Reward);
        if (settings.closeRewardedAtEnd) CloseCard();
        Reword();
      } else if (SecondsLeft() != wordedSeconds) {
        Reword();
      }
    } else if (settings.autoCloseInterstitialSeconds >= 0.0f &&
               cardElapsed + kTimerSlack >= settings.autoCloseInterstitialSeconds) {
      CloseCard();
    }
  }
};

namespace {

// One class for both kinds: Base is InterstitialAd or RewardedAd, which share their operations.
template <class Base>
class HouseAd final : public Base {
 public:
  HouseAd(std::shared_ptr<HouseAdService::Core> core, std::shared_ptr<Slot> slot)
      : core_(std::move(core)), slot_(std::move(slot)) {}
  // Releasing the last reference acts like Destroy, so the game must hold the ad object while its
  // card is up or the card vanishes.
  ~HouseAd() override { core_->Destroy(*slot_); }

  const std::string& adUnitId() const override { return slot_->adUnitId; }
  void LoadAd(const AdRequest& request) override { core_->Load(slot_, request); }
  bool IsLoaded() const override { return slot_->loaded && !slot_->destroyed; }
  void Show() override { core_->Show(slot_); }
  void Destroy() override { core_->Destroy(*slot_); }

 private:
  std::shared_ptr<HouseAdService::Core> core_;
  std::shared_ptr<Slot> slot_;
};

}  // namespace

// Matches the exact lower-case name; on false, `out` keeps its previous value.
bool ParseHouseAdBehaviour(std::string_view name, HouseAdBehaviour& out) {
  static constexpr std::pair<std::string_view, HouseAdBehaviour> kNames[] = {
      {"always", HouseAdBehaviour::AlwaysFill},
      {"never", HouseAdBehaviour::NeverFill},
      {"offline", HouseAdBehaviour::Offline},
      {"slow", HouseAdBehaviour::SlowLoad},
  };
  for (const auto& [text, behaviour] : kNames) {
    if (text == name) {
      out = behaviour;
      return true;
    }
  }
  return false;
}

HouseAdService::HouseAdService(HouseAdSettings settings) : core_(std::make_shared<Core>()) {
  core_->settings = settings;
}

HouseAdService::~HouseAdService() = default;

const HouseAdSettings& HouseAdService::settings() const { return core_->settings; }
void HouseAdService::SetSettings(const HouseAdSettings& settings) { core_->settings = settings; }
void HouseAdService::SetTexts(HouseAdTexts texts) {
  core_->texts = std::move(texts);
  if (core_->card.visible) core_->Reword();
}

void HouseAdService::Initialize(std::function<void(const AdInitializationStatus&)> onComplete) {
  // Offline drops the callback and leaves initialized() false; a later call under other settings
  // can still succeed.
  if (core_->settings.behaviour == HouseAdBehaviour::Offline) return;
  // A raw pointer, because the queue lives inside Core and a shared one would form a cycle. Tick
  // holds Core while the notice runs.
  Core* core = core_.get();
  core_->queue.push_back([core, onComplete = std::move(onComplete)] {
    core->initialized = true;
    if (onComplete) onComplete(AdInitializationStatus{});
  });
}

std::shared_ptr<InterstitialAd> HouseAdService::CreateInterstitial(const std::string& adUnitId) {
  auto slot = std::make_shared<Slot>();
  slot->adUnitId = adUnitId;
  core_->slots.push_back(slot);
  auto ad = std::make_shared<HouseAd<InterstitialAd>>(core_, slot);
  // Notices reach the ad through this link, so it must be set before any can be delivered.
  slot->interstitial = ad;
  return ad;
}

std::shared_ptr<RewardedAd> HouseAdService::CreateRewarded(const std::string& adUnitId) {
  auto slot = std::make_shared<Slot>();
  slot->adUnitId = adUnitId;
  slot->rewarded = true;
  core_->slots.push_back(slot);
  auto ad = std::make_shared<HouseAd<RewardedAd>>(core_, slot);
  slot->rewardedAd = ad;
  return ad;
}

void HouseAdService::Tick(float realDeltaSeconds) {
  // A notice may end the service's owner; the core stays until the loop is done.
  std::shared_ptr<Core> keep = core_;
  Core& core = *keep;
  std::erase_if(core.slots, [](const std::weak_ptr<Slot>& w) { return w.expired(); });
  // Runs before the queue is taken, so a load that finishes in this tick is also announced in it.
  core.Advance(realDeltaSeconds);
  // Notices raised while delivering (a reload after a close) wait for the next tick.
  std::vector<std::function<void()>> due = std::move(core.queue);
  // A moved-from vector has unspecified contents, so it is emptied explicitly before callbacks add
  // to it.
  core.queue.clear();
  for (auto& notice : due) notice();
}

const HouseAdCard& HouseAdService::card() const { return core_->card; }
void HouseAdService::CloseCard() { core_->CloseCard(); }
bool HouseAdService::initialized() const { return core_->initialized; }
const AdRequest& HouseAdService::lastRequest() const { return core_->lastRequest; }

}  // namespace engine
