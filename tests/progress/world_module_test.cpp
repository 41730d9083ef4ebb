// Owned, unseen and current worlds, and the reward chain that grants them.
#include <gtest/gtest.h>

#include <vector>

#include "progress/progress_fixture.h"
#include "src/progress/rewards_module.h"
#include "src/progress/world_module.h"
#include "src/progress/world_reward_data.h"
#include "src/progress/worlds_bit.h"

namespace {

// Keeps the ids in call order, so a test can check both which world was shown and how many times,
// without drawing anything.
class RecordingVisuals : public game::IWorldVisualController {
 public:
  void ApplyWorld(const game::WorldData& worldData) override { applied.push_back(worldData.ID()); }
  std::vector<int> applied;
};

// The fixture owns the bits and the visuals, so both outlive the modules that the test bodies
// build from them.
class WorldModuleTest : public progress_testing::ProgressTest {
 protected:
  game::BitModule bits_;
  RecordingVisuals visuals_;
};

TEST_F(WorldModuleTest, FreshStartOwnsAndShowsWorldZero) {
  int changes = 0;
  // Subscribed before the module is built, because construction itself applies the stored world
  // and raises the event once.
  game::UIEventManager::OnWorldChanged += [&] { ++changes; };
  game::WorldModule worlds(bits_, &visuals_);
  EXPECT_EQ(visuals_.applied, std::vector<int>{0});
  EXPECT_EQ(changes, 1);
  ASSERT_TRUE(worlds.GetCurrentWorld());
  EXPECT_EQ(worlds.GetCurrentWorld()->ID(), 0);
  EXPECT_EQ(game::WorldModule::currentWorld, worlds.GetCurrentWorld());
  EXPECT_TRUE(worlds.GetCurrentWorld()->isSelected);
  EXPECT_FALSE(worlds.HasUnseenWorlds());
  EXPECT_EQ(worlds.GetWorld(42), nullptr);

  // Listed from the earliest granted to the latest; only world 0 owned.
  std::vector<int> order;
  for (const auto& world : worlds.GetAllWorlds()) {
    order.push_back(world->staticData->unlockLeague);
    EXPECT_EQ(world->isAvailable, world->ID() == 0);
  }
  // The league number falls as worlds are granted later: 40 comes first, 1 last. The extra
  // parentheses keep the commas of the list from splitting the macro's arguments.
  EXPECT_EQ(order, (std::vector<int>{40, 39, 32, 21, 11, 1}));
}

TEST_F(WorldModuleTest, RewardChainGrantsAWorldOnceAndMarksItUnseen) {
  game::WorldModule worlds(bits_, &visuals_);
  game::RewardsModule rewards(worlds);
  // The same id twice yields two rewards; the duplicate is dealt with only when it is applied.
  auto grant = rewards.GenerateWorldRewards(game::ERewardSource::League, {1, 1});
  ASSERT_EQ(grant.size(), 2u);
  rewards.ApplyReward(grant[0]);
  rewards.ApplyReward(grant[1]);  // already owned: listed, changes nothing
  EXPECT_TRUE(worlds.GetWorld(1)->isAvailable);
  EXPECT_TRUE(worlds.HasUnseenWorlds());

  // Taken before the clear and still holding both rewards after it, so clearing must leave a list
  // already handed out intact.
  auto taken = rewards.GetAppliedRewards();
  rewards.ClearAppliedRewards();
  EXPECT_EQ(taken->size(), 2u);
  EXPECT_TRUE(rewards.GetAppliedRewards()->empty());
  auto* world = dynamic_cast<game::WorldRewardData*>((*taken)[0].get());
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->GetWorldId(), 1);
  EXPECT_EQ(world->rewardSource, game::ERewardSource::League);

  // Applying an unseen world sees it; the shop sees them all.
  worlds.UnlockWorld(2);
  // Worlds 1 and 2 are both unseen here. Applying 1 marks only that one, so 2 keeps
  // HasUnseenWorlds true until SetWorldsSeen.
  worlds.ApplyWorld(worlds.GetWorld(1));
  EXPECT_EQ(worlds.GetCurrentWorld()->ID(), 1);
  EXPECT_FALSE(worlds.GetWorld(0)->isSelected);
  EXPECT_TRUE(worlds.HasUnseenWorlds());
  worlds.SetWorldsSeen();
  EXPECT_FALSE(worlds.HasUnseenWorlds());

  // A frame passes before the bit is loaded afresh, so the checks below read what was stored, not
  // the module's memory. World 1, granted twice, must be listed once.
  NextFrame();
  game::WorldsBit stored;
  stored.Load();
  EXPECT_EQ(stored.unlockedWorlds, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(stored.unseenWorlds.empty());
  EXPECT_EQ(stored.currentWorld, 1);
}

TEST_F(WorldModuleTest, ApplyingIsIgnoredForWorldsNotOwnedAndRepeatedForTheCurrentOne) {
  game::WorldModule worlds(bits_, &visuals_);
  int changes = 0;
  // Added after construction, so the first announcement isn't counted.
  game::UIEventManager::OnWorldChanged += [&] { ++changes; };
  worlds.ApplyWorld(worlds.GetWorld(3));
  worlds.ApplyWorld(nullptr);
  EXPECT_EQ(worlds.GetCurrentWorld()->ID(), 0);
  EXPECT_EQ(changes, 0);
  worlds.ApplyWorld(worlds.GetCurrentWorld());
  // The first 0 comes from construction, the second from applying the current world again; the two
  // ignored calls add nothing.
  EXPECT_EQ(visuals_.applied, (std::vector<int>{0, 0}));
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(bits_.changedBits().empty());
}

TEST_F(WorldModuleTest, DeveloperUnlockAndLockKeepTheCurrentWorld) {
  game::WorldModule worlds(bits_, &visuals_);
  worlds.UnlockAllWorlds();
  for (const auto& world : worlds.GetAllWorlds()) EXPECT_TRUE(world->isAvailable);
  // Unlike UnlockWorld, the bulk unlock leaves nothing marked unseen.
  EXPECT_FALSE(worlds.HasUnseenWorlds());
  worlds.ApplyWorld(worlds.GetWorld(4));
  // Locking takes away even world 0 and the current world 4, yet 4 stays current: being current
  // doesn't imply being owned.
  worlds.LockAllWorlds();
  for (const auto& world : worlds.GetAllWorlds()) EXPECT_FALSE(world->isAvailable);
  EXPECT_EQ(worlds.GetCurrentWorld()->ID(), 4);
}

TEST_F(WorldModuleTest, StoredWorldThatIsNotOwnedFallsBackToTheStartWorld) {
  game::WorldsBit bit;
  bit.unlockedWorlds = {};
  bit.currentWorld = 3;
  bit.Save();
  // In place before the module is built, since the warning is logged during construction.
  engine::LogCapture log;
  game::WorldModule worlds(bits_, &visuals_);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(worlds.GetCurrentWorld()->ID(), 0);
  EXPECT_TRUE(worlds.GetWorld(0)->isAvailable);
  // World 3 is never shown, not even briefly before the fallback.
  EXPECT_EQ(visuals_.applied, std::vector<int>{0});
}

// Ids no world has are kept in the file, so a later version that has them finds them owned,
// but they show nothing and mark nothing as new.
TEST_F(WorldModuleTest, StoredIdsOfNoWorldAreKeptButNeitherShownNorSelected) {
  game::WorldsBit bit;
  bit.unlockedWorlds = {0, 2147483647, -1, 2};
  bit.unseenWorlds = {2147483647, -1};
  bit.currentWorld = 2147483647;
  bit.Save();
  game::WorldModule worlds(bits_, &visuals_);
  EXPECT_EQ(worlds.GetCurrentWorld()->ID(), 0);
  EXPECT_FALSE(worlds.HasUnseenWorlds());
  std::vector<int> owned;
  for (const auto& world : worlds.GetAllWorlds()) {
    if (world->isAvailable) owned.push_back(world->ID());
  }
  EXPECT_EQ(owned, (std::vector<int>{0, 2}));

  worlds.UnlockWorld(1);
  EXPECT_TRUE(worlds.HasUnseenWorlds());
  worlds.ApplyWorld(worlds.GetWorld(2));
  NextFrame();
  EXPECT_EQ(ReadSave("worlds_savedata"),
            Scrambled(R"({"unlockedWorlds":[0,2147483647,-1,2,1],"unseenWorlds":[2147483647,-1,1],"currentWorld":2})"));
}

}  // namespace
