#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/services/ad_notice_pump.h"
#include "engine/services/house_ad_service.h"
#include "src/ads/ad_manager.h"
#include "src/ads/ad_settings.h"
#include "src/core/procedure_creator.h"
#include "support/engine_fixture.h"

namespace {

using engine::HouseAdBehaviour;
using game::AdManager;
using game::EAdType;

// Every answer each request got, in order.
struct Requests {
  std::vector<std::vector<bool>> answers;
  game::ResultDelegate Next() {
    answers.emplace_back();
    const size_t index = answers.size() - 1;
    return [this, index](bool result) { answers[index].push_back(result); };
  }
};

class AdManagerTest : public testing_support::EngineTest {
 protected:
  void Build(HouseAdBehaviour behaviour) {
    engine::HouseAdSettings settings;
    settings.behaviour = behaviour;
    settings.slowLoadSeconds = 1.0f;
    settings.rewardedSeconds = 2.0f;
    service_ = std::make_unique<engine::HouseAdService>(settings);
    engine::AdService::Install(service_.get());
    game::ProcedureCreator::Reset();
    engine::SceneObject* object = engine::SceneObject::Create("Services");
    object->AddComponent<game::ProcedureCreator>();
    object->AddComponent<engine::AdNoticePump>()->service = service_.get();
    ads_ = std::make_unique<AdManager>();
  }
  void TearDown() override {
    ads_.reset();
    engine::AdService::Install(nullptr);
    game::ProcedureCreator::Reset();
    EngineTest::TearDown();
  }
  // Lets initialisation and the first loads finish.
  void Settle() { Step(3); }

  std::unique_ptr<engine::HouseAdService> service_;
  std::unique_ptr<AdManager> ads_;
  Requests requests_;
};

TEST_F(AdManagerTest, BeforeInitialisationEveryRequestAnswersFalseAtOnce) {
  Build(HouseAdBehaviour::Offline);
  ads_->TryShowAd(EAdType::LevelEnd, requests_.Next());
  ads_->TryShowAd(EAdType::LevelRespawn, requests_.Next());
  ads_->TryShowAd(EAdType::LevelEnd, nullptr);  // an absent callback is no error
  EXPECT_EQ(requests_.answers, (std::vector<std::vector<bool>>{{false}, {false}}));
  Step(120);
  EXPECT_FALSE(ads_->inited());
  EXPECT_EQ(requests_.answers, (std::vector<std::vector<bool>>{{false}, {false}}));
}

TEST_F(AdManagerTest, AKindWithoutAnAdIsLoggedAndAnswersFalse) {
  Build(HouseAdBehaviour::AlwaysFill);
  Settle();
  engine::LogCapture log;
  ads_->TryShowAd(static_cast<EAdType>(7), requests_.Next());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "There's no ad with type = 7"));
  EXPECT_EQ(requests_.answers, (std::vector<std::vector<bool>>{{false}}));
}

TEST_F(AdManagerTest, InitialisationLoadsBothSlotsWithTheTestDevice) {
  Build(HouseAdBehaviour::AlwaysFill);
  Settle();
  ASSERT_TRUE(ads_->inited());
  ASSERT_NE(ads_->ad(EAdType::LevelEnd), nullptr);
  ASSERT_NE(ads_->ad(EAdType::LevelRespawn), nullptr);
  EXPECT_EQ(ads_->ad(EAdType::LevelEnd)->adID(), game::AdSettings::LevelEndAdUnitId());
  EXPECT_EQ(ads_->ad(EAdType::LevelRespawn)->adID(), game::AdSettings::LevelRespawnAdUnitId());
  EXPECT_NE(game::AdSettings::LevelEndAdUnitId(), game::AdSettings::LevelRespawnAdUnitId());
  EXPECT_EQ(service_->lastRequest().testDeviceIds, std::vector<std::string>{game::AdSettings::TestDeviceId()});
}

TEST_F(AdManagerTest, RewardedVideoSucceedsOnlyWhenThisShowEarnedTheReward) {
  Build(HouseAdBehaviour::AlwaysFill);
  Settle();
  // Watched to the end: the card closes itself after its countdown.
  ads_->TryShowAd(EAdType::LevelRespawn, requests_.Next());
  Step(1);
  EXPECT_TRUE(service_->card().visible);
  Step(2 * 60 + 3);
  EXPECT_FALSE(service_->card().visible);
  // The next video is loaded already, and shows at once; closed early it earns nothing.
  ads_->TryShowAd(EAdType::LevelRespawn, requests_.Next());
  Step(2);
  ASSERT_TRUE(service_->card().visible);
  service_->CloseCard();
  Step(2);
  EXPECT_EQ(requests_.answers, (std::vector<std::vector<bool>>{{true}, {false}}));
}

TEST_F(AdManagerTest, InterstitialRequestDuringASlowLoadWaitsForItWithoutASecondLoad) {
  Build(HouseAdBehaviour::SlowLoad);
  Step(1);  // initialised, both slots loading
  ads_->TryShowAd(EAdType::LevelEnd, requests_.Next());
  Step(30);
  EXPECT_TRUE(ads_->ad(EAdType::LevelEnd)->isLoading());
  EXPECT_FALSE(service_->card().visible);
  Step(40);  // the first load ends after one second and the card comes up
  ASSERT_TRUE(service_->card().visible);
  EXPECT_EQ(service_->card().adUnitId, game::AdSettings::LevelEndAdUnitId());
  service_->CloseCard();
  Step(2);
  EXPECT_EQ(requests_.answers, (std::vector<std::vector<bool>>{{true}}));
  EXPECT_TRUE(ads_->ad(EAdType::LevelEnd)->isLoading());  // the next one is on its way
}

// An interstitial whose load failed used to be shown anyway and then wait for a closed notice
// that never came; the caller (the way back to the main window) hung.
TEST_F(AdManagerTest, InterstitialAfterAFailedLoadAnswersFalseOnceTheLoadHasEnded) {
  Build(HouseAdBehaviour::NeverFill);
  Step(1);  // initialised; the loads fail on the next tick
  ads_->TryShowAd(EAdType::LevelEnd, requests_.Next());
  EXPECT_TRUE(requests_.answers[0].empty());
  Step(2);
  EXPECT_EQ(requests_.answers[0], std::vector<bool>{false});
  // The load has already failed: the answer comes at once.
  ads_->TryShowAd(EAdType::LevelEnd, requests_.Next());
  EXPECT_EQ(requests_.answers[1], std::vector<bool>{false});
  Step(120);
  EXPECT_EQ(requests_.answers, (std::vector<std::vector<bool>>{{false}, {false}}));
}

TEST_F(AdManagerTest, RewardedAfterAFailedLoadLoadsAgainAndThenAnswersFalse) {
  Build(HouseAdBehaviour::NeverFill);
  Settle();
  ads_->TryShowAd(EAdType::LevelRespawn, requests_.Next());
  EXPECT_TRUE(requests_.answers[0].empty());
  EXPECT_TRUE(ads_->ad(EAdType::LevelRespawn)->hasPendingRequest());
  Step(3);
  EXPECT_EQ(requests_.answers, (std::vector<std::vector<bool>>{{false}}));
  Step(60);
  EXPECT_EQ(requests_.answers, (std::vector<std::vector<bool>>{{false}}));
}

// Each request that waited for a load used to take one weak count too many from its slot; after
// a few the slot was freed while the manager still held it, and the next request crashed.
TEST_F(AdManagerTest, ManyRequestsThatWaitForALoadKeepTheSlotAlive) {
  Build(HouseAdBehaviour::NeverFill);
  Settle();
  for (int round = 0; round < 8; ++round) {
    ads_->TryShowAd(EAdType::LevelRespawn, requests_.Next());
    Step(3);
  }
  EXPECT_EQ(requests_.answers, std::vector<std::vector<bool>>(8, std::vector<bool>{false}));
  const std::weak_ptr<game::AdInstance> slot = ads_->ad(EAdType::LevelRespawn)->weak_from_this();
  EXPECT_EQ(slot.use_count(), 1);
  ads_.reset();
  EXPECT_TRUE(slot.expired());
}

TEST_F(AdManagerTest, ALaterRequestReplacesAnEarlierOneWhichIsAnsweredFalseAtOnce) {
  Build(HouseAdBehaviour::AlwaysFill);
  Settle();
  // While the video shows.
  ads_->TryShowAd(EAdType::LevelRespawn, requests_.Next());
  Step(2);
  ads_->TryShowAd(EAdType::LevelRespawn, requests_.Next());
  EXPECT_EQ(requests_.answers[0], std::vector<bool>{false});
  Step(2 * 60 + 3);
  EXPECT_EQ(requests_.answers[1], std::vector<bool>{true});
  // While waiting for a load: nothing is loaded right after a show ends.
  ads_->TryShowAd(EAdType::LevelEnd, requests_.Next());
  service_->CloseCard();
  Step(2);
  ads_->TryShowAd(EAdType::LevelEnd, requests_.Next());
  ads_->TryShowAd(EAdType::LevelEnd, requests_.Next());
  Step(3);
  ASSERT_TRUE(service_->card().visible);
  service_->CloseCard();
  Step(2);
  EXPECT_EQ(requests_.answers, (std::vector<std::vector<bool>>{{false}, {true}, {true}, {false}, {true}}));
}

}  // namespace
