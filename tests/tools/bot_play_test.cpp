#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "src/core/ui_event_manager.h"
#include "src/level/level_controller.h"
#include "src/level/level_spawner.h"
#include "src/level/level_state.h"
#include "src/objects/wall_door.h"
#include "src/objects/wall_obstacle.h"
#include "src/pooling/loader.h"
#include "src/pooling/objects_pool.h"
#include "support/engine_fixture.h"
#include "support/level_play.h"
#include "support/level_scene.h"
#include "tools/bot/careless_player_bot.h"
#include "tools/bot/good_player_bot.h"

namespace {

// A level is about a minute at most; the cap only stops a broken run.
constexpr int kMaxFrames = 60 * 120;

class BotPlayTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::UIEventManager::Reset();
  }
  void TearDown() override {
    scene_.reset();
    game::UIEventManager::Reset();
    EngineTest::TearDown();
  }
  testing_support::LevelScene& Build(int league, int level) {
    scene_ = std::make_unique<testing_support::LevelScene>(testing_support::LevelScene::Options{league, 0, level});
    return *scene_;
  }
  float RootZ() const { return scene_->controller().transform().localPosition().z; }

  std::unique_ptr<testing_support::LevelScene> scene_;
};

struct LevelCase {
  int league;
  int level;
  const char* what;
};

// BotPlayTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GoodBotTest : public BotPlayTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(GoodBotTest, SteersThroughEveryDoorToTheFinish) {
  testing_support::LevelScene& scene = Build(GetParam().league, GetParam().level);
  bot::GoodPlayerBot good(backend_, scene.spawner(), scene.playerTransform());
  scene.StartGame();
  const testing_support::PlayResult result = testing_support::PlayUntilEnd(scene, backend_, good, kMaxFrames);

  EXPECT_TRUE(result.completed) << GetParam().what << " after " << result.frames << " frames";
  EXPECT_TRUE(scene.gameManager().loses.empty());
  EXPECT_EQ(scene.progress().completedLevels, 1);
  EXPECT_GT(scene.progress().levelScore, 0);
  EXPECT_GT(scene.progress().addScoreCalls, 5);
  // Every wall of the level was met at a door: as many scores as walls.
  EXPECT_EQ(scene.progress().addScoreCalls, static_cast<int>(scene.controller().levelState()->walls().size()))
      << result.frames;
}

INSTANTIATE_TEST_SUITE_P(Levels, GoodBotTest,
                         testing::Values(LevelCase{40, 1, "league 40, ordinary walls"},
                                         LevelCase{40, 5, "league 40, one long pattern"},
                                         LevelCase{30, 20, "league 30, a moving pattern"}),
                         [](const testing::TestParamInfo<LevelCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // needs unique names, so the suffix is built from the numbers, as in
                           // League40Level1, and not from the text in `what`.
                           return "League" + std::to_string(info.param.league) + "Level" +
                                  std::to_string(info.param.level);
                         });

TEST_F(BotPlayTest, CarelessBotDiesIsContinuedOnceThenLosesForGood) {
  testing_support::LevelScene& scene = Build(40, 1);
  bot::CarelessPlayerBot careless(backend_, 7);
  scene.StartGame();
  testing_support::FakeGameManager& flow = scene.gameManager();

  const testing_support::PlayResult first = testing_support::PlayUntilEnd(scene, backend_, careless, kMaxFrames);
  ASSERT_TRUE(first.lost);
  ASSERT_EQ(flow.loses.size(), 1u);
  EXPECT_TRUE(flow.loses[0].canRestart);
  ASSERT_NE(flow.loses[0].lastWall, nullptr);
  const float deathPosition = scene.controller().levelState()->position;
  EXPECT_EQ(scene.controller().levelState()->speed, 0.0f);

  scene.Continue();
  EXPECT_FLOAT_EQ(scene.controller().levelState()->position, deathPosition - 150.0f);
  // The root slides back over half a second, then the player reappears for 0.3 s and the run
  // resumes.
  Step(31);
  EXPECT_NEAR(RootZ(), -(deathPosition - 150.0f), 0.01f);
  EXPECT_FALSE(scene.controller().isActive());
  Step(20);
  EXPECT_GT(scene.controller().levelState()->speed, 0.0f);
  EXPECT_TRUE(scene.controller().isActive());

  const testing_support::PlayResult second = testing_support::PlayUntilEnd(scene, backend_, careless, kMaxFrames);
  ASSERT_TRUE(second.lost);
  ASSERT_EQ(flow.loses.size(), 2u);
  EXPECT_FALSE(flow.loses[1].canRestart);
  EXPECT_EQ(scene.progress().completedLevels, 0);
}

// As when the wall pieces' and the finish wall's templates did not load: the walls come without
// door and obstacles and there is no finish wall, yet the level runs and ends at its depth.
TEST_F(BotPlayTest, LevelWithoutPieceOrFinishTemplatesRunsToItsEnd) {
  testing_support::LevelScene& scene = Build(40, 1);
  for (const char* path : {"Prefabs/Level/WallDoor", "Prefabs/Level/WallObstacle", "Prefabs/Level/FinishWall"}) {
    engine::Resources::Register(path, {});
  }
  game::Loader::ClearAllPreloadElements();
  // The start-up pools were filled before the templates went; empty them.
  for (const std::type_info* type : {&typeid(game::WallDoor), &typeid(game::WallObstacle)}) {
    for (const auto& idle : scene.pool().FindScenePool(*type)->Snapshot()) {
      if (idle) engine::DestroyImmediate(&idle.Get()->gameObject());
    }
  }
  engine::LogCapture log;
  scene.StartGame();
  ASSERT_TRUE(backend_.RunUntil([&] { return scene.gameManager().completeLevelCalls > 0; }, kMaxFrames));
  const game::LevelState& state = *scene.controller().levelState();
  EXPECT_GE(state.position, state.levelLength()) << "ended before the finish depth";
  EXPECT_TRUE(scene.gameManager().loses.empty());
  EXPECT_EQ(scene.progress().addScoreCalls, 0);  // no door was there to score
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Can't instantiate object of type game::FinishWall: no template at Prefabs/Level/FinishWall"));
  Step(10);
  EXPECT_EQ(scene.gameManager().completeLevelCalls, 1);
}

}  // namespace
