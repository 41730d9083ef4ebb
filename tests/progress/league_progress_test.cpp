// The league ladder: promotion with its rewards, falls, the top, and the rebuild at start.
#include <gtest/gtest.h>

#include <memory>

#include "progress/progress_fixture.h"
#include "src/core/main_constants.h"
#include "src/progress/game_progress_bit.h"
#include "src/progress/league_progress_controller.h"
#include "src/progress/league_static_datas.h"
#include "src/progress/rewards_module.h"
#include "src/progress/world_module.h"
#include "src/progress/world_reward_data.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

class LeagueProgressTest : public progress_testing::ProgressTest {
 protected:
  // Starts the game: worlds, rewards and leagues as the composition builds them.
  void Start() {
    // Users go before what they use: the league controller was built on the rewards and the bits,
    // the rewards on the worlds. Assigning bits_ first would destroy the old BitModule while the
    // old modules still stood on it.
    leagues_.reset();
    rewards_.reset();
    worlds_.reset();
    bits_ = std::make_unique<game::BitModule>();
    worlds_ = std::make_unique<game::WorldModule>(*bits_, nullptr);
    rewards_ = std::make_unique<game::RewardsModule>(*worlds_);
    leagues_ = std::make_unique<game::LeagueProgressController>(*bits_, *rewards_);
  }
  // Writes the save directly, past any running controller, so the values count from the next
  // Start.
  void StoreProgress(int total, std::vector<int> applied) {
    game::GameProgressBit bit;
    bit.totalProgress = total;
    bit.appliedLeagues = std::move(applied);
    bit.Save();
  }
  void Expect(int league, int progress, int total) {
    EXPECT_EQ(leagues_->GetCurrentLeagueId(), league);
    EXPECT_EQ(leagues_->GetCurrentLeagueProgress(), progress);
    EXPECT_EQ(leagues_->GetTotalProgress(), total);
  }
  // Lists world ids in the order they were granted since the last Start, because each Start makes
  // a new RewardsModule. Rewards of another kind add no id, but their source is still checked.
  std::vector<int> GrantedWorlds() const {
    std::vector<int> ids;
    for (const auto& reward : *rewards_->GetAppliedRewards()) {
      auto* world = dynamic_cast<game::WorldRewardData*>(reward.get());
      if (world != nullptr) ids.push_back(world->GetWorldId());
      EXPECT_EQ(reward->rewardSource, game::ERewardSource::League);
    }
    return ids;
  }

  // Declared in the order they depend on each other, so destruction, which runs backwards, ends
  // with the bits.
  std::unique_ptr<game::BitModule> bits_;
  std::unique_ptr<game::WorldModule> worlds_;
  std::unique_ptr<game::RewardsModule> rewards_;
  std::unique_ptr<game::LeagueProgressController> leagues_;
};

// Runs without the fixture because InitByDefault fills the table with no loaded assets. Ids fall
// as the index rises: index 0 is league 40, index 39 is league 1.
TEST(LeagueTable, DefaultTableHasFortyLeaguesAndFiveWorlds) {
  game::LeagueStaticDatas table;
  table.InitByDefault();
  ASSERT_EQ(table.leagues.size(), 40u);
  int total = 0;
  std::vector<std::pair<int, int>> grants;
  for (size_t i = 0; i < table.leagues.size(); ++i) {
    EXPECT_EQ(table.leagues[i].id, 40 - static_cast<int>(i));
    total += table.leagues[i].pointsToComplete;
    for (int world : table.leagues[i].unlockedLevelIds) grants.emplace_back(table.leagues[i].id, world);
  }
  // The other tests lean on this sum, which is 540: a total of 540 is exactly a full league 1.
  EXPECT_EQ(total, game::MainConstants::MaxProgress);
  EXPECT_EQ(grants, (std::vector<std::pair<int, int>>{{39, 1}, {32, 2}, {21, 3}, {11, 4}, {1, 5}}));
  EXPECT_EQ(table.leagues[0].pointsToComplete, 9);    // 40
  EXPECT_EQ(table.leagues[19].pointsToComplete, 12);  // 21
  EXPECT_EQ(table.leagues[20].pointsToComplete, 15);  // 20
  EXPECT_EQ(table.leagues[39].pointsToComplete, 18);  // 1
}

TEST(LeagueTable, ShippedBundleHoldsTheDefaultTable) {
  game::AssetManager::Reset();
  ASSERT_TRUE(game::AssetManager::LoadStaticDataFromText(
      progress_testing::ProgressTest::ReadBytes(game::StaticDataBundle::Path()), "shipped"));
  auto shipped = game::AssetManager::GetStaticData<game::LeagueStaticDatas>();
  ASSERT_TRUE(shipped);
  game::LeagueStaticDatas table;
  table.InitByDefault();
  // Stops the test on a mismatch, since the loop indexes both tables by the same i.
  ASSERT_EQ(shipped->leagues.size(), table.leagues.size());
  for (size_t i = 0; i < table.leagues.size(); ++i) {
    EXPECT_EQ(shipped->leagues[i].id, table.leagues[i].id);
    EXPECT_EQ(shipped->leagues[i].pointsToComplete, table.leagues[i].pointsToComplete);
    EXPECT_EQ(shipped->leagues[i].unlockedLevelIds, table.leagues[i].unlockedLevelIds);
  }
  // This test has no fixture to clean up after it, so it drops the loaded bundle itself.
  game::AssetManager::Reset();
}

TEST_F(LeagueProgressTest, ThreeWinsPromoteTo39AndGrantWorldOneOnce) {
  Start();
  Expect(40, 0, 0);
  EXPECT_EQ(leagues_->GetNextLeagueId(), 39);
  EXPECT_TRUE(rewards_->GetAppliedRewards()->empty());

  leagues_->RegisterCompleteLevel();
  leagues_->RegisterCompleteLevel();
  Expect(40, 6, 6);
  leagues_->RegisterCompleteLevel();
  // A win is worth 3 points and league 40 needs 9, so the third win fills it and the promotion
  // comes at once, with 0 points in 39.
  Expect(39, 0, 9);
  EXPECT_EQ(GrantedWorlds(), std::vector<int>{1});
  // League 40 is not in the list: a fresh start at 0 points does not enter it, while a rebuild
  // from a higher total does.
  EXPECT_EQ(leagues_->appliedLeagues(), std::vector<int>{39});
  EXPECT_TRUE(worlds_->GetWorld(1)->isAvailable);
  EXPECT_TRUE(worlds_->HasUnseenWorlds());

  // Falling back and climbing again gives nothing new.
  leagues_->RegisterLose();
  Expect(40, 8, 8);
  leagues_->RegisterCompleteLevel();
  // Points beyond the promotion carry over: 8 + 3 = 11, of which 9 fill league 40 and 2 remain for
  // 39.
  Expect(39, 2, 11);
  EXPECT_EQ(GrantedWorlds(), std::vector<int>{1});
  EXPECT_EQ(leagues_->appliedLeagues(), std::vector<int>{39});

  // The rebuild after a restart agrees and gives nothing again.
  NextFrame();
  Start();
  Expect(39, 2, 11);
  EXPECT_TRUE(rewards_->GetAppliedRewards()->empty());
  EXPECT_TRUE(worlds_->GetWorld(1)->isAvailable);
}

TEST_F(LeagueProgressTest, LossesAtTheBottomOfALeague) {
  StoreProgress(10, {40, 39});  // league 39 with 1 point
  Start();
  Expect(39, 1, 10);
  leagues_->RegisterLose();
  // Losing the last point of 39 already drops the player to 40. The total of 9 therefore has two
  // readings: 40 with 9 points after a loss, 39 with 0 after a rebuild.
  Expect(40, 9, 9);  // league 40 shows full
  NextFrame();
  Start();
  Expect(39, 0, 9);  // the rebuild stands in the first league that is not full
  leagues_->RegisterLose();
  Expect(40, 8, 8);  // from 0 points: back to 40, which loses the point

  StoreProgress(0, {});
  Start();
  leagues_->RegisterLose();
  // At the very bottom a loss changes nothing; neither the league nor the total goes below its
  // start.
  Expect(40, 0, 0);
}

TEST_F(LeagueProgressTest, TopLeagueStaysFull) {
  StoreProgress(540, {});
  Start();
  Expect(1, 18, 540);
  EXPECT_EQ(leagues_->GetNextLeagueId(), 0);
  // A world comes with entering its league, not with completing it, so world 5 is granted although
  // league 1 is the last one.
  EXPECT_EQ(GrantedWorlds(), (std::vector<int>{1, 2, 3, 4, 5}));
  leagues_->RegisterCompleteLevel();
  // The total keeps growing past 540 while the league's own progress stops at 18.
  Expect(1, 18, 543);
  EXPECT_FLOAT_EQ(leagues_->GetCurrentLeagueProgress01(), 1.0f);
  leagues_->RegisterLose();
  Expect(1, 17, 542);
  NextFrame();
  Start();
  // The loss took a point from the shown progress, but 542 is still above 540, so the rebuild
  // shows a full league again.
  Expect(1, 18, 542);
}

TEST_F(LeagueProgressTest, TotalAtTheIntegerLimitsSaturates) {
  StoreProgress(2147483647, {});
  Start();
  leagues_->RegisterCompleteLevel();
  EXPECT_EQ(leagues_->GetTotalProgress(), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int and so cannot simply be
  // negated as one.
  StoreProgress(-2147483647 - 1, {});  // a damaged save
  Start();
  leagues_->RegisterLose();
  EXPECT_EQ(leagues_->GetTotalProgress(), 0);
}

// Play never takes the total below 0; a file that does would hold the player in league 40 for
// as many wins.
TEST_F(LeagueProgressTest, NegativeStoredTotalStartsFromZero) {
  StoreProgress(-30, {});
  Start();
  Expect(40, 0, 0);
  leagues_->RegisterCompleteLevel();
  Expect(40, 3, 3);
}

TEST_F(LeagueProgressTest, RebuildFromHundredPointsWithLostRewardList) {
  StoreProgress(100, {});
  Start();
  // Leagues 40 to 31 take 9 points each, 90 in all, which leaves 10 of the 12 in league 30.
  Expect(30, 10, 100);
  // Worlds 1 and 2 belong to leagues 39 and 32, both reached; world 3 waits at league 21.
  EXPECT_EQ(GrantedWorlds(), (std::vector<int>{1, 2}));
  std::vector<int> applied;
  for (int id = 40; id >= 30; --id) applied.push_back(id);
  EXPECT_EQ(leagues_->appliedLeagues(), applied);
  EXPECT_TRUE(worlds_->GetWorld(2)->isAvailable);
  EXPECT_FALSE(worlds_->GetWorld(3)->isAvailable);
  // The rebuild registers nothing; the ids reach the file with the next write.
  for (const auto& bit : bits_->changedBits()) EXPECT_NE(bit->fileName(), "gameprogress_savedata");
  NextFrame();
  // A separate bit reads the file itself, so the ids held in the controller's memory cannot hide
  // what was stored.
  game::GameProgressBit stored;
  stored.Load();
  EXPECT_TRUE(stored.appliedLeagues.empty());
}

TEST_F(LeagueProgressTest, ProgressFractionInLeagueTwenty) {
  StoreProgress(9 * 10 + 12 * 10 + 5, {});  // leagues 40..21 full, 5 points in 20
  Start();
  Expect(20, 5, 215);
  // League 20 needs 15 points, so 5 of them make a third.
  EXPECT_FLOAT_EQ(leagues_->GetCurrentLeagueProgress01(), 1.0f / 3.0f);
  EXPECT_EQ(leagues_->GetNextLeagueRequireProgress(), 15);
}

TEST_F(LeagueProgressTest, DuplicateLeagueRowIsSkippedWithAnError) {
  auto table = std::make_shared<game::LeagueStaticDatas>();
  table->InitByDefault();
  // Repeats id 40 with 99 points, so the requirement read at the end tells which row won: 9 means
  // the first one was kept.
  table->leagues.push_back({40, 99, {}});
  std::vector<std::shared_ptr<game::DataAsset>> assets{table};
  const auto worlds = game::AssetManager::GetStaticDatas<game::WorldStaticData>();
  // Start builds a WorldModule too, so the loaded worlds go into the same list as the changed
  // table.
  for (const auto& world : *worlds) assets.push_back(world);
  game::AssetManager::SetStaticData(assets);
  // Has to exist before Start, as the error is logged while the modules are built.
  LogCapture log;
  Start();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "LeagueData with id = 40 already exists!"));
  EXPECT_EQ(leagues_->GetNextLeagueRequireProgress(), 9);
}

}  // namespace
