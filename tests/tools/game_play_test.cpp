#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "src/level/level_spawner.h"
#include "src/player/player_controller.h"
#include "src/progress/game_progress_controller.h"
#include "src/progress/world_module.h"
#include "src/ui/level_defeat_window_view.h"
#include "src/ui/main_window_view.h"
#include "src/ui/show_rewards_window.h"
#include "src/ui/show_rewards_window_view.h"
#include "src/ui/world_element.h"
#include "src/ui/world_shop_window_view.h"
#include "tools/bot/careless_player_bot.h"
#include "tools/bot/good_player_bot.h"
#include "tools/play_fixture.h"

namespace {

using demo::LevelEnd;
using demo::ShownWindow;
using play_testing::kSecond;

// A cap of 9000 frames, 150 seconds at 60 frames a second, for one PlayLevel call.
constexpr int kLevelFrames = 150 * kSecond;

// What the main window and the world shop show a player about their progress.
struct Progress {
  int level = 0;
  int score = 0;
  int bestScore = 0;
  int league = 0;
  int world = -1;
  friend bool operator==(const Progress&, const Progress&) = default;
};

// Lets GoogleTest print readable values when two Progress objects differ.
std::ostream& operator<<(std::ostream& out, const Progress& p) {
  return out << "level " << p.level << ", score " << p.score << ", best " << p.bestScore << ", league " << p.league
             << ", world " << p.world;
}

class GamePlayTest : public play_testing::PlayTest {
 protected:
  // The main window, once its slider has slid and any new-league announcement is over.
  void WaitForMainWindow() {
    ASSERT_TRUE(WaitFor(ShownWindow::Main));
    player_->StepUntil([] { return false; }, kSecond);
    const engine::SceneObject* badge = View<game::MainWindowView>()->_leagueSlider->_newCurrentLeagueContainer;
    ASSERT_TRUE(player_->StepUntil([badge] { return !badge->activeInHierarchy(); }, 20 * kSecond));
  }
  // A touch on the main window's background starts the level.
  void Play() {
    WaitForMainWindow();
    ASSERT_TRUE(player_->Tap(View<game::MainWindowView>()->bgBtn));
    ASSERT_TRUE(WaitFor(ShownWindow::Game, 5));
  }
  LevelEnd PlayWell() {
    bot::GoodPlayerBot good(backend_, *engine::FindFirstActive<game::LevelSpawner>(),
                            engine::FindFirstActive<game::PlayerController>()->transform());
    return player_->PlayLevel(good, kLevelFrames);
  }
  LevelEnd PlayCarelessly() {
    bot::CarelessPlayerBot careless(backend_, 7);
    return player_->PlayLevel(careless, kLevelFrames);
  }
  // The read-outs a player has: the main window's numbers and the selected tile of the shop.
  Progress Seen() {
    game::IGameProgressController& progress = *initializer().gameProgressController();
    Progress seen{progress.levelProgress().GetCurrentLevel(), progress.levelProgress().GetScore(),
                  progress.levelProgress().GetBestScore(), progress.leagueProgress().GetCurrentLeagueId(), -1};
    if (auto world = initializer().worldModule()->GetCurrentWorld()) seen.world = world->ID();
    return seen;
  }
  game::WorldElement* Tile(int worldId) {
    std::vector<game::WorldElement*> tiles;
    View<game::WorldShopWindowView>()->gameObject().GetComponentsInChildren(tiles);
    for (game::WorldElement* tile : tiles) {
      if (tile->data && tile->data->ID() == worldId) return tile;
    }
    return nullptr;
  }
};

TEST_F(GamePlayTest, APlayerWinsLosesContinuesGivesUpReachesLeague39AndFindsItAllAfterARestart) {
  ASSERT_TRUE(StartGame(engine::HouseAdBehaviour::AlwaysFill, true));
  ASSERT_TRUE(WaitFor(ShownWindow::Main));

  // A first level, won.
  Play();
  ASSERT_EQ(PlayWell(), LevelEnd::Finished);
  ASSERT_TRUE(WaitFor(ShownWindow::Main));
  EXPECT_EQ(Seen().level, 2);
  EXPECT_GT(Seen().score, 0);

  // Lost, continued through the rewarded video, then won.
  Play();
  ASSERT_EQ(PlayCarelessly(), LevelEnd::Defeated);
  ASSERT_TRUE(player_->Tap(View<game::LevelDefeatWindowView>()->continueBtn));
  // The tap itself may already have brought the card up; otherwise it gets up to a second to
  // appear.
  ASSERT_TRUE(ads_->card().visible || player_->StepUntil([this] { return ads_->card().visible; }, kSecond));
  ASSERT_TRUE(WaitFor(ShownWindow::Game));
  ASSERT_EQ(PlayWell(), LevelEnd::Finished);
  ASSERT_TRUE(WaitFor(ShownWindow::Main));
  EXPECT_EQ(Seen().level, 3);

  // Lost and given up: the running score is gone, the level stays.
  Play();
  ASSERT_EQ(PlayCarelessly(), LevelEnd::Defeated);
  ASSERT_TRUE(player_->Tap(View<game::LevelDefeatWindowView>()->fadeBtn));
  ASSERT_TRUE(WaitFor(ShownWindow::Main));
  EXPECT_EQ(Seen().level, 3);
  EXPECT_EQ(Seen().score, 0);
  // Two defeats but one Fail event: the defeat that was continued does not count as a failed
  // level.
  EXPECT_EQ(analytics_.Count(engine::ProgressionStatus::Fail), 1);

  // Won until the next league, which grants world 1: shown by the rewards window, worn from the shop.
  bool sawWorld1 = false;
  // Five wins at most, so a league that never changes ends in the league check after the loop and
  // not in an endless test.
  for (int levels = 0; Seen().league > 39 && levels < 5; ++levels) {
    Play();
    ASSERT_EQ(PlayWell(), LevelEnd::Finished);
    // Not every win brings rewards: after three seconds without the window the loop goes on to the
    // next level.
    if (WaitFor(ShownWindow::Rewards, 3 * kSecond)) {
      auto* rewards = dynamic_cast<game::ShowRewardsWindow*>(game::WindowManager::OpenWindows().back());
      ASSERT_NE(rewards, nullptr);
      ASSERT_NE(rewards->currentWorld(), nullptr);
      ASSERT_NE(View<game::ShowRewardsWindowView>()->worldImg->sprite(), nullptr);
      // Both the world's id and the picture on display must match. The flag is set anew at each
      // rewards window, so the last one decides.
      sawWorld1 = rewards->currentWorld()->ID() == 1 &&
                  View<game::ShowRewardsWindowView>()->worldImg->sprite() ==
                      initializer().worldModule()->GetWorld(1)->staticData->sprite;
      ASSERT_TRUE(player_->Tap(View<game::ShowRewardsWindowView>()->fade));
    }
  }
  ASSERT_EQ(Seen().league, 39);
  EXPECT_TRUE(sawWorld1);
  // Being granted world 1 does not select it; world 0 stays on until the tile is tapped in the
  // shop.
  EXPECT_EQ(Seen().world, 0);
  WaitForMainWindow();
  // The marker shows while the new world waits to be tried, and is gone once its tile has been
  // tapped and the shop closed.
  EXPECT_TRUE(View<game::MainWindowView>()->_worldPimp->activeInHierarchy());
  ASSERT_TRUE(player_->Tap(View<game::MainWindowView>()->worldShopBtn));
  ASSERT_TRUE(WaitFor(ShownWindow::WorldShop, 5));
  ASSERT_NE(Tile(1), nullptr);
  player_->StepUntil([] { return false; }, 3);  // the columns lay their tiles out
  ASSERT_TRUE(player_->Tap(Tile(1)->_btn));
  EXPECT_TRUE(Tile(1)->data->isSelected);
  ASSERT_TRUE(player_->Tap(View<game::WorldShopWindowView>()->closeBtn));
  ASSERT_TRUE(WaitFor(ShownWindow::Main, 5));
  EXPECT_FALSE(View<game::MainWindowView>()->_worldPimp->activeInHierarchy());
  // Held by value, so it survives QuitGame and can be compared with what the restarted game loads.
  const Progress before = Seen();
  EXPECT_EQ(before.world, 1);
  player_->StepUntil([] { return false; }, 5);  // the last change reaches its file

  // The next start reads it all back from the save files.
  QuitGame();
  ASSERT_TRUE(StartGame(engine::HouseAdBehaviour::AlwaysFill, true));
  ASSERT_TRUE(WaitFor(ShownWindow::Main));
  EXPECT_EQ(Seen(), before);
  // Seen() asks the world module's instance; this checks that the static currentWorld was restored
  // as well.
  EXPECT_EQ(game::WorldModule::currentWorld->ID(), 1);
}

}  // namespace
