#include "engine/services/house_ad_service.h"

#include <memory>
#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace {

using engine::HouseAdBehaviour;
using engine::HouseAdService;

// Subscribes to every notice of one interstitial and one rewarded ad and writes them down.
struct Harness {
  // The handlers capture this harness by address, so it must not be copied or moved after
  // construction. It also keeps a reference to the service, which therefore has to be declared
  // before it. Initialize is called here, but "init" is logged only on a later tick.
  explicit Harness(HouseAdService& service) : ads(service) {
    ads.Initialize([this](const engine::AdInitializationStatus&) { log.push_back("init"); });
    interstitial = ads.CreateInterstitial("unit-i");
    rewarded = ads.CreateRewarded("unit-r");
    interstitial->onAdLoaded = [this] { log.push_back("i:loaded"); };
    interstitial->onAdFailedToLoad = [this](const engine::AdError&) { log.push_back("i:failedToLoad"); };
    interstitial->onAdFailedToShow = [this](const engine::AdError&) { log.push_back("i:failedToShow"); };
    interstitial->onAdOpening = [this] { log.push_back("i:opening"); };
    interstitial->onAdClosed = [this] { log.push_back("i:closed"); };
    rewarded->onAdLoaded = [this] { log.push_back("r:loaded"); };
    rewarded->onAdFailedToLoad = [this](const engine::AdError&) { log.push_back("r:failedToLoad"); };
    rewarded->onAdFailedToShow = [this](const engine::AdError&) { log.push_back("r:failedToShow"); };
    rewarded->onAdOpening = [this] { log.push_back("r:opening"); };
    rewarded->onUserEarnedReward = [this](const engine::AdReward&) { log.push_back("r:reward"); };
    rewarded->onAdClosed = [this] { log.push_back("r:closed"); };
  }
  // Ticks `seconds` of real time in 0.1 s frames.
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so 0.7 s is 7 ticks even if the float product
    // falls just below 7.
    for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) ads.Tick(0.1f);
  }
  HouseAdService& ads;
  std::shared_ptr<engine::InterstitialAd> interstitial;
  std::shared_ptr<engine::RewardedAd> rewarded;
  std::vector<std::string> log;
};

TEST(HouseAdServiceTest, NoticeOrderForEachBehaviour) {
  struct Case {
    HouseAdBehaviour behaviour;
    std::vector<std::string> afterLoad;  // initialise, load both, wait 1 s
    std::vector<std::string> afterShows;  // show the interstitial, close it, show the video, wait 6 s
  } cases[] = {
      {HouseAdBehaviour::AlwaysFill,
       {"init", "i:loaded", "r:loaded"},
       {"i:opening", "i:closed", "r:opening", "r:reward", "r:closed"}},
      {HouseAdBehaviour::NeverFill, {"init", "i:failedToLoad", "r:failedToLoad"}, {"i:failedToShow", "r:failedToShow"}},
      {HouseAdBehaviour::Offline, {"i:failedToLoad", "r:failedToLoad"}, {"i:failedToShow", "r:failedToShow"}},
      // Loads take 2 s: nothing is ready after 1 s, so both shows fail, then the loads land.
      {HouseAdBehaviour::SlowLoad, {"init"}, {"i:failedToShow", "r:failedToShow", "i:loaded", "r:loaded"}},
  };
  for (const Case& c : cases) {
    HouseAdService service({.behaviour = c.behaviour, .slowLoadSeconds = 2.0f});
    Harness h(service);
    engine::AdRequest request;
    request.AddTestDevice("device-1");
    h.interstitial->LoadAd(request);
    h.rewarded->LoadAd(request);
    h.Run(1.0f);
    EXPECT_EQ(h.log, c.afterLoad) << static_cast<int>(c.behaviour);
    // Offline is the one behaviour that never finishes initialising, which is why its expected log
    // has no "init".
    EXPECT_EQ(service.initialized(), c.behaviour != HouseAdBehaviour::Offline);

    h.log.clear();
    h.interstitial->Show();
    h.Run(0.1f);
    // Two of the ticks so far belong to separate steps: one delivers the opening, the next the
    // closing. Where the show failed there is no card, and closing must then do nothing.
    service.CloseCard();
    h.Run(0.1f);
    h.rewarded->Show();
    // Six seconds must outlast the default reward countdown. In the slow case 1.2 s have passed by
    // now, so the 2 s loads land about 0.8 s into this run, after both failed shows.
    h.Run(6.0f);
    EXPECT_EQ(h.log, c.afterShows) << static_cast<int>(c.behaviour);
    EXPECT_FALSE(service.card().visible);
  }
}

TEST(HouseAdServiceTest, NoticesNeverArriveInsideTheCallThatCausedThem) {
  HouseAdService service;
  Harness h(service);
  engine::AdRequest request;
  request.AddTestDevice("device-1");
  EXPECT_TRUE(h.log.empty());
  h.ads.Tick(0.0f);
  h.interstitial->LoadAd(request);
  EXPECT_EQ(h.log, (std::vector<std::string>{"init"}));
  h.ads.Tick(0.0f);
  ASSERT_TRUE(h.interstitial->IsLoaded());

  h.interstitial->Show();
  EXPECT_TRUE(service.card().visible);
  EXPECT_EQ(service.card().title, "Test interstitial");
  EXPECT_EQ(service.card().status, "Thanks for playing");
  EXPECT_EQ(service.card().adUnitId, "unit-i");
  EXPECT_FALSE(h.interstitial->IsLoaded());  // a shown ad is used up
  service.CloseCard();
  EXPECT_EQ(h.log.back(), "i:loaded");
  h.ads.Tick(0.0f);
  EXPECT_EQ(h.log, (std::vector<std::string>{"init", "i:loaded", "i:opening", "i:closed"}));
}

TEST(HouseAdServiceTest, RewardedClosedEarlyGivesNoRewardAndAdsMayBeReplacedFromTheirOwnNotice) {
  HouseAdService service({.rewardedSeconds = 5.0f});
  Harness h(service);
  h.rewarded->LoadAd({});
  h.Run(0.1f);
  h.rewarded->Show();
  h.Run(3.0f);
  EXPECT_NEAR(service.card().remainingSeconds, 2.0f, 1e-3f);
  EXPECT_EQ(service.card().title, "Rewarded video");
  EXPECT_EQ(service.card().status, "Reward in 2 s");
  service.CloseCard();
  // The game drops the old object and makes a new one while the closed notice runs.
  h.rewarded->onAdClosed = [&h] {
    h.log.push_back("r:closed");
    h.rewarded = h.ads.CreateRewarded("unit-r");
    h.rewarded->onAdLoaded = [&h] { h.log.push_back("r2:loaded"); };
    h.rewarded->LoadAd({});
  };
  h.Run(0.2f);
  EXPECT_EQ(h.log, (std::vector<std::string>{"init", "r:loaded", "r:opening", "r:closed", "r2:loaded"}));

  // A destroyed ad object stays silent.
  h.log.clear();
  h.interstitial->LoadAd({});
  h.interstitial->Destroy();
  h.Run(0.2f);
  EXPECT_TRUE(h.log.empty());
}

TEST(HouseAdServiceTest, SlowLoadAndRewardCountdownEndOnTheirFrame) {
  // Frame times add up with rounding errors; the timers must still end on the frame due.
  const struct {
    float seconds;
    float frame;
  } cases[] = {{3.0f, 1.0f / 60.0f}, {5.0f, 1.0f / 60.0f}, {2.0f, 0.1f}, {1.0f, 1.0f / 30.0f}};
  for (const auto& c : cases) {
    // The number of ticks after which the timer is due, for example 3 s at 1/60 s per frame is
    // 180. The loops stop at 179 to show that the timer is not early, and one more tick must end
    // it.
    const int due = static_cast<int>(c.seconds / c.frame + 0.5f);
    HouseAdService service({.behaviour = HouseAdBehaviour::SlowLoad, .slowLoadSeconds = c.seconds,
                            .rewardedSeconds = c.seconds});
    Harness h(service);
    h.rewarded->LoadAd({});
    for (int i = 1; i < due; ++i) service.Tick(c.frame);
    EXPECT_FALSE(h.rewarded->IsLoaded()) << c.seconds << " s at " << c.frame;
    service.Tick(c.frame);
    ASSERT_TRUE(h.rewarded->IsLoaded()) << c.seconds << " s at " << c.frame;

    h.rewarded->Show();
    // The countdown starts with the first tick after Show, so the same count applies as for the
    // load.
    for (int i = 1; i < due; ++i) service.Tick(c.frame);
    EXPECT_TRUE(service.card().visible) << c.seconds << " s at " << c.frame;
    service.Tick(c.frame);
    EXPECT_FALSE(service.card().visible) << c.seconds << " s at " << c.frame;
    EXPECT_EQ(h.log.back(), "r:closed");
  }
}

TEST(HouseAdServiceTest, DemoSettingClosesInterstitialsByItself) {
  HouseAdService service({.autoCloseInterstitialSeconds = 1.0f});
  Harness h(service);
  h.interstitial->LoadAd({});
  h.Run(0.1f);
  h.interstitial->Show();
  h.Run(0.5f);
  EXPECT_TRUE(service.card().visible);
  // 0.5 + 0.7 = 1.2 s is past the 1 s limit, and nothing here calls CloseCard.
  h.Run(0.7f);
  EXPECT_FALSE(service.card().visible);
  EXPECT_EQ(h.log.back(), "i:closed");
}

}  // namespace

TEST(HouseAdServiceTest, BehaviourNamesForPlayers) {
  struct Case {
    const char* name;
    bool known;
    engine::HouseAdBehaviour behaviour;
  };
  const Case cases[] = {
      {"always", true, engine::HouseAdBehaviour::AlwaysFill}, {"never", true, engine::HouseAdBehaviour::NeverFill},
      {"offline", true, engine::HouseAdBehaviour::Offline},   {"slow", true, engine::HouseAdBehaviour::SlowLoad},
      {"Always", false, engine::HouseAdBehaviour::AlwaysFill}, {"", false, engine::HouseAdBehaviour::AlwaysFill},
  };
  for (const Case& c : cases) {
    // Names are matched with their case, so "Always" is refused like the empty name. A refused
    // name returns false and the result still reads AlwaysFill, the value set here.
    engine::HouseAdBehaviour parsed = engine::HouseAdBehaviour::AlwaysFill;
    EXPECT_EQ(engine::ParseHouseAdBehaviour(c.name, parsed), c.known) << c.name;
    EXPECT_EQ(parsed, c.behaviour) << c.name;
  }
}
