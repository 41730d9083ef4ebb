/*
 * Checks LevelState, which holds the speed, multiplier, tries and position of one run. Doors raise
 * the speed and, in runs of five, the multiplier; an obstacle lowers both and reports whether the
 * hit was deadly. Multiplier changes go out through the static UIEventManager, and the fixture
 * collects them so that tests can check which changes were announced. Progress is the position
 * divided by the level length and is not limited to the range 0 to 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "src/level/level_state.h"
#include "src/level/wall_data.h"
#include "src/core/ui_event_manager.h"
#include "support/engine_fixture.h"

namespace {

using game::LevelState;
using game::UIEventManager;
using game::WallData;

class LevelStateTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The event manager is static, so handlers from an earlier test would otherwise still be
    // attached.
    UIEventManager::Reset();
    UIEventManager::OnMultiplyChanged += [this](int m) { events_.push_back(m); };
  }
  void TearDown() override {
    // The handler captures this fixture, so it has to be dropped before the fixture is destroyed.
    UIEventManager::Reset();
    EngineTest::TearDown();
  }
  std::vector<int> events_;
};

TEST_F(LevelStateTest, FreshStateAndLevelLength) {
  auto a = std::make_shared<WallData>(), b = std::make_shared<WallData>();
  a->settings.wallPosition = 140;
  b->settings.wallPosition = 455;
  game::WallDataList walls{a, b};
  LevelState state(100.0f, &walls);
  // A run starts at three quarters of the top speed.
  EXPECT_FLOAT_EQ(state.speed, 75.0f);
  EXPECT_EQ(state.currentMult, 1);
  EXPECT_EQ(state.tries, 1);
  EXPECT_TRUE(state.HasTry());
  EXPECT_EQ(state.position, 0.0f);
  // The length is the depth of the last wall, not a sum or a distance between walls.
  EXPECT_EQ(state.levelLength(), 455.0f);

  // The idle run has no length; a level without walls ends where its finish wall stands.
  EXPECT_EQ(LevelState(70.0f, nullptr).levelLength(), 0.0f);
  game::WallDataList none;
  LevelState empty(70.0f, &none);
  EXPECT_EQ(empty.levelLength(), 140.0f);
  empty.Move(70.0f);
  EXPECT_FLOAT_EQ(empty.GetProgress(), 0.5f);
}

TEST_F(LevelStateTest, DoorsBuildTheMultiplierAndSpeed) {
  LevelState state(100.0f, nullptr);
  // The multiplier rises by one for every five doors and stops at 10, which takes 45 doors.
  struct Step {
    int door, mult;
  } expected[] = {{1, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {44, 9}, {45, 10}, {50, 10}, {60, 10}};
  int door = 0;
  for (const Step& s : expected) {
    while (door < s.door) {
      state.ProcessDoorHit();
      ++door;
    }
    EXPECT_EQ(state.currentMult, s.mult) << s.door;
  }
  // An event is sent only when the value changes: 60 doors raise nine events, and none come after
  // the cap.
  std::vector<int> raised{2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(events_, raised);
  // Ten doors take the start speed to the top; it never goes beyond.
  EXPECT_FLOAT_EQ(state.speed, 100.0f);
}

TEST_F(LevelStateTest, ObstacleRules) {
  LevelState state(100.0f, nullptr);
  // Starts as true so that a false result proves the call wrote it.
  bool dead = true;
  // The speed before the hit decides the outcome and must be strictly above 65. The hit then costs
  // 25, which here lands exactly on the minimum of 50.
  state.ProcessObstacleHit(dead);  // 75 > 65: survived
  EXPECT_FALSE(dead);
  EXPECT_FLOAT_EQ(state.speed, 50.0f);
  EXPECT_TRUE(events_.empty());  // multiplier was already 1

  // Each door adds 2.5, so six bring 50 up to 65, right on the limit. The fifth one also raises
  // the multiplier to 2, which the next hit takes back.
  for (int i = 0; i < 6; ++i) state.ProcessDoorHit();  // 65: still deadly
  EXPECT_FLOAT_EQ(state.speed, 65.0f);
  EXPECT_EQ(state.currentMult, 2);
  events_.clear();
  state.ProcessObstacleHit(dead);
  EXPECT_TRUE(dead);
  EXPECT_FLOAT_EQ(state.speed, 50.0f);  // clamped at the minimum, never below
  EXPECT_EQ(events_, std::vector<int>{1});
  EXPECT_EQ(state.currentMult, 1);

  for (int i = 0; i < 7; ++i) state.ProcessDoorHit();  // 67.5 > 65
  state.ProcessObstacleHit(dead);
  EXPECT_FALSE(dead);
  // The run of doors starts again from zero after a hit.
  for (int i = 0; i < 4; ++i) state.ProcessDoorHit();
  EXPECT_EQ(state.currentMult, 1);
}

TEST_F(LevelStateTest, MovesWithScaledTimeAndGoesNegativeOnMoveBack) {
  auto a = std::make_shared<WallData>();
  a->settings.wallPosition = 200;
  game::WallDataList walls{a};
  LevelState state(80.0f, &walls);
  Step(1);
  state.Move();
  // The start speed is 60, three quarters of 80, so one frame of a sixtieth of a second moves the
  // run by 1 unit.
  EXPECT_FLOAT_EQ(state.position, 60.0f * engine::Time::deltaTime());
  state.Stop();
  EXPECT_FALSE(state.IsMoving());
  // After Stop a timed Move adds nothing, so the position stays at 1. A Move with a distance still
  // works, which is how the run is taken back.
  state.Move();
  EXPECT_FLOAT_EQ(state.position, 1.0f);
  state.Move(-150.0f);
  EXPECT_LT(state.GetProgress(), 0.0f);
  state.SpendTry();
  EXPECT_FALSE(state.HasTry());
  state.Continue();
  EXPECT_FLOAT_EQ(state.speed, 60.0f);
  // The position goes from 1 - 150 = -149 to 251, past the last wall at 200.
  state.Move(400.0f);
  EXPECT_GT(state.GetProgress(), 1.0f);
}

}  // namespace
