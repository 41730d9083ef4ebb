#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/vibration_service.h"
#include "level/level_fakes.h"
#include "src/audio/vibration_controller.h"
#include "src/core/ui_event_manager.h"
#include "src/level/level_controller.h"
#include "src/level/level_spawner.h"
#include "src/level/level_state.h"
#include "support/engine_fixture.h"
#include "support/fake_game_manager.h"
#include "support/fake_game_progress.h"

namespace {

using game::UIEventManager;
using level_fakes::FakeWall;

// Keeps the length of each pulse, which lets the tests tell a door (20) from an obstacle or the
// finish (50).
struct RecordingVibrator : engine::VibrationService {
  bool HasVibrator() const override { return true; }
  void Vibrate(long milliseconds) override { pulses.push_back(milliseconds); }
  std::vector<long> pulses;
};

class LevelControllerTest : public level_fakes::PooledLevelTest {
 protected:
  void SetUp() override {
    PooledLevelTest::SetUp();
    UIEventManager::Reset();
    UIEventManager::OnLevelProgressChanged += [this](float p) { progress_.push_back(p); };
    UIEventManager::OnScoreShown += [this](int s) { shown_.push_back(s); };
    root_ = engine::SceneObject::Create("Level");
    controller_ = root_->AddComponent<game::LevelController>();
    spawner_ = engine::SceneObject::Create("Spawner", &root_->transform())->AddComponent<game::LevelSpawner>();
    spawner_->SetLevelTransform(&root_->transform());
    factory_.returnRecords = true;
    spawner_->SetObjectFactory(&factory_);
    controller_->SetLevelSpawner(spawner_);
    controller_->Init(player_, gameManager_, progressModule_);
    gameManager_.onCompleteLevel = [this] { controller_->DisableLevel(); };
    particles_ = engine::SceneObject::Create("Speed", &root_->transform())->AddComponent<engine::ParticleSystem>();
    controller_->SetParticles({particles_});
    engine::VibrationService::Install(&vibrator_);
    game::VibrationController::Initialize();
    game::VibrationController::SetVibration(true);
  }
  void TearDown() override {
    game::VibrationController::SetVibration(false);
    game::VibrationController::Reset();
    engine::VibrationService::Install(nullptr);
    UIEventManager::Reset();
    PooledLevelTest::TearDown();
  }
  float RootZ() const { return root_->transform().localPosition().z; }
  game::LevelState& State() { return *controller_->levelState(); }
  // A wall record of our own for driving the handlers directly.
  FakeWall* LooseWall(int score) {
    auto* wall = engine::SceneObject::Create("Loose")->AddComponent<FakeWall>();
    wall->Init(Record(500, 3.0f, score));
    return wall;
  }
  // Plays the started level like a good player until it completes; false if it never does.
  bool PlayWithGoodSteering() {
    return backend_.RunUntil(
        [this] {
          SteerToNextDoor();
          return gameManager_.completeLevelCalls > 0;
        },
        60 * 60);
  }
  // Steers like a good player: at the centre of the next door.
  void SteerToNextDoor() {
    for (game::ILevelWall* wall : spawner_->GetWalls()) {
      if (wall->GetData()->isPassed) continue;
      player_.position.x = wall->GetDoor()->GetTransform().position().x + 1.0f;
      return;
    }
  }

  level_fakes::FakeFactory factory_;
  level_fakes::FakePlayer player_;
  testing_support::FakeGameManager gameManager_;
  testing_support::FakeGameProgress progressModule_;
  engine::SceneObject* root_ = nullptr;
  game::LevelController* controller_ = nullptr;
  game::LevelSpawner* spawner_ = nullptr;
  engine::ParticleSystem* particles_ = nullptr;
  std::vector<float> progress_;
  std::vector<int> shown_;
  RecordingVibrator vibrator_;
};

TEST_F(LevelControllerTest, StartBuildsTheLevelAndMovesTheRootEveryFrame) {
  controller_->StartGame(1);
  const std::vector<std::string> start{"ResetPlayer", "ShowPlayer", "SetSpeed", "StartGame"};
  EXPECT_EQ(player_.calls, start);
  EXPECT_EQ(progress_, std::vector<float>{0.0f});
  EXPECT_EQ(controller_->settings().maxLevelSpeed, 70.0f);
  // Three quarters of the maximum speed of 70.
  EXPECT_FLOAT_EQ(player_.speed, 52.5f);
  EXPECT_GT(spawner_->queuedCommandCount(), 1u);
  Step(10);
  // The player does not travel: the level root slides towards negative z by the distance covered.
  EXPECT_FLOAT_EQ(RootZ(), -State().position);
  EXPECT_NEAR(State().position, 52.5f * 10.0f * engine::Time::deltaTime(), 1e-3f);
  EXPECT_FLOAT_EQ(progress_.back(), State().position / State().levelLength());
  // The first wall stands at exactly 140, so the second follows on the next frame.
  EXPECT_EQ(factory_.walls.size(), 2u);
}

TEST_F(LevelControllerTest, DoorsScoreWithTheUpdatedMultiplier) {
  controller_->StartGame(1);
  FakeWall* wall = LooseWall(10);
  for (int i = 0; i < 5; ++i) controller_->OnDoor(*wall->door);
  const std::vector<int> scores{10, 10, 10, 10, 20};
  EXPECT_EQ(progressModule_.levelScores, scores);
  EXPECT_EQ(shown_, scores);
  ASSERT_EQ(wall->door->blows.size(), 5u);
  EXPECT_FLOAT_EQ(wall->door->blows[0], 52.5f + 1.75f);  // blown with the raised speed
  EXPECT_FLOAT_EQ(player_.speed, State().speed);
  EXPECT_EQ(vibrator_.pulses, std::vector<long>(5, 20));
}

TEST_F(LevelControllerTest, ObstacleSlowsThenKillsAndContinueFacesTheWallAgain) {
  controller_->StartGame(1);
  // At 52.5 units a second, 20 frames cover far less than the 150 units of a move-back, so
  // position and progress turn negative and the root ends up at positive z.
  Step(20);  // near the start: a move-back goes behind the origin
  FakeWall* wall = LooseWall(10);
  controller_->OnObstacle(wall->left, wall->data, -2.0f);
  ASSERT_EQ(wall->left.blows.size(), 1u);
  EXPECT_FLOAT_EQ(wall->left.blows[0].first, 35.0f);
  EXPECT_EQ(wall->left.blows[0].second, -2.0f);
  EXPECT_TRUE(gameManager_.loses.empty());
  EXPECT_EQ(vibrator_.pulses, std::vector<long>{50});

  // The second hit since the start is the fatal one. The first only slowed the run.
  controller_->OnObstacle(wall->right, wall->data, 3.0f);
  ASSERT_EQ(gameManager_.loses.size(), 1u);
  EXPECT_EQ(gameManager_.loses[0].lastWall, wall->data);
  EXPECT_TRUE(gameManager_.loses[0].canRestart);
  EXPECT_TRUE(wall->right.blows.empty());  // the fatal obstacle stays whole
  EXPECT_EQ(player_.calls.back(), "DestroyPlayer");
  EXPECT_EQ(State().speed, 0.0f);
  EXPECT_EQ(particles_->main().simulationSpeed, 0.0f);  // the speed effect freezes
  const float deadAt = State().position;
  Step(5);
  EXPECT_EQ(State().position, deadAt);

  // Marked as passed so that the check below can tell that ContinueLevel clears the mark.
  // Otherwise the wall would not have to be faced again.
  wall->data->isPassed = true;
  controller_->ContinueLevel(wall->data);
  EXPECT_FALSE(wall->data->isPassed);
  EXPECT_EQ(State().tries, 0);
  EXPECT_FALSE(controller_->isActive());
  EXPECT_LT(progress_.back(), 0.0f);
  // The logical position jumps back at once, while the level stays inactive until the visible
  // move-back has ended.
  EXPECT_FLOAT_EQ(State().position, deadAt - 150.0f);
  Step(35);  // the half-second move-back
  EXPECT_GT(RootZ(), 0.0f);
  EXPECT_TRUE(controller_->isActive());
  EXPECT_GT(State().speed, 0.0f);
  EXPECT_EQ(player_.calls.back(), "StartGame");
  EXPECT_EQ(particles_->main().simulationSpeed, 1.0f);
  EXPECT_EQ(particles_->main().startSpeed.constantMax, 52.5f);

  // Continuing reset the tries to 0, so it again takes two hits to lose, but this second loss
  // offers no restart.
  controller_->OnObstacle(wall->left, wall->data, 0.0f);
  controller_->OnObstacle(wall->left, wall->data, 0.0f);
  ASSERT_EQ(gameManager_.loses.size(), 2u);
  EXPECT_FALSE(gameManager_.loses[1].canRestart);
}

TEST_F(LevelControllerTest, IdleRunMovesWithoutWallsOrProgress) {
  controller_->SimulateLevelActive();
  EXPECT_FLOAT_EQ(player_.speed, 52.5f);
  Step(30);
  EXPECT_TRUE(factory_.walls.empty());
  EXPECT_LT(RootZ(), 0.0f);
  // The single 0 is all that is reported, although the level has been moving for 30 frames.
  EXPECT_EQ(progress_, std::vector<float>{0.0f});
}

// The league is set on the fake progress module, and the level is passed to StartGame.
struct PlayCase {
  int league, level;
};

class LevelPlayTest : public LevelControllerTest, public testing::WithParamInterface<PlayCase> {};

TEST_P(LevelPlayTest, GoodSteeringFinishesTheLevelOnce) {
  progressModule_.league = GetParam().league;
  progressModule_.totalProgress = 120;
  controller_->StartGame(GetParam().level);
  ASSERT_TRUE(PlayWithGoodSteering());
  EXPECT_TRUE(gameManager_.loses.empty());
  EXPECT_EQ(progressModule_.levelScores.size(), State().walls().size());
  EXPECT_GE(progress_.back(), 1.0f);
  ASSERT_EQ(factory_.finishWalls.size(), 1u);
  EXPECT_EQ(factory_.finishWalls[0]->blows.size(), 1u);
  EXPECT_EQ(vibrator_.pulses.back(), 50);
  // After the finish the level keeps moving but reports nothing more.
  const float z = RootZ();
  Step(10);
  EXPECT_LT(RootZ(), z);
  EXPECT_EQ(gameManager_.completeLevelCalls, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPlayTest,
                         testing::Values(PlayCase{40, 1}, PlayCase{40, 5}, PlayCase{30, 3}, PlayCase{30, 20}));

TEST_F(LevelControllerTest, LevelWhoseFinishWallCannotBeMadeEndsAtItsDepth) {
  factory_.finishWallMissing = true;
  engine::LogCapture log;
  controller_->StartGame(1);
  ASSERT_TRUE(PlayWithGoodSteering());
  EXPECT_TRUE(gameManager_.loses.empty());
  EXPECT_EQ(progressModule_.levelScores.size(), State().walls().size());
  EXPECT_GE(progress_.back(), 1.0f);
  Step(10);
  EXPECT_EQ(gameManager_.completeLevelCalls, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(LevelControllerTest, CarelessPlayerDiesContinuesAndDiesForGood) {
  controller_->StartGame(1);
  // Set once and never steered afterwards, so the player keeps this line through both lives.
  player_.position.x = 3.9f;  // hugging the right side: almost every wall is an obstacle
  ASSERT_TRUE(backend_.RunUntil([this] { return !gameManager_.loses.empty(); }, 60 * 30));
  EXPECT_TRUE(gameManager_.loses[0].canRestart);
  // Holds a share of the wall's data across the move-back, so the comparison below proves that the
  // same record is in front again.
  std::shared_ptr<game::WallData> fatal = gameManager_.loses[0].lastWall;
  const float deadAt = State().position;
  controller_->ContinueLevel(fatal);
  Step(40);
  // The tolerance leaves room for the frames after the half-second move-back, in which the level
  // already runs forward again.
  EXPECT_NEAR(State().position, deadAt - 150.0f, 30.0f);
  ASSERT_FALSE(spawner_->GetWalls().empty());
  EXPECT_EQ(spawner_->GetWalls().front()->GetData(), fatal);
  ASSERT_TRUE(backend_.RunUntil([this] { return gameManager_.loses.size() == 2; }, 60 * 30));
  EXPECT_FALSE(gameManager_.loses[1].canRestart);
}

}  // namespace
