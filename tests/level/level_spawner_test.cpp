/*
 * Drives LevelSpawner frame by frame and checks when queued walls appear, when they are removed
 * and what clearing leaves behind. The tests move the level root along z to bring walls closer, as
 * a run would. A queued command waits until the last spawned wall is within 140 units, and at most
 * one is carried out in a frame. The FakeFactory's lists then show what was created, moved or
 * destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "level/level_fakes.h"
#include "src/level/level_spawner.h"
#include "src/pooling/object_creator.h"
#include "support/engine_fixture.h"

namespace {


class LevelSpawnerTest : public level_fakes::SpawnerLevelTest {
 protected:
  static std::shared_ptr<game::WallData> Record(int z, bool moving = false, int patternIndex = 0, float speed = 2.0f) {
    // The qualified name is needed: this overload hides the base one, so a plain Record(z) would
    // call itself without end.
    auto wall = PooledLevelTest::Record(z);
    wall->settings.isMoving = moving;
    wall->settings.patternIndex = patternIndex;
    wall->settings.movingSpeed = speed;
    return wall;
  }
  // A wall's world depth is its own z plus this value, so a more negative root brings walls nearer
  // and then behind.
  void SetRootZ(float z) { root_->transform().SetLocalPosition({0.0f, 0.0f, z}); }
  size_t Live() const { return spawner_->GetWalls().size(); }

};

TEST_F(LevelSpawnerTest, FirstWallAtOnceThenEachWhenTheLastIsWithinReach) {
  spawner_->AddWallForSpawn(Record(140));
  spawner_->AddWallForSpawn(Record(230));
  spawner_->AddFinishWallForSpawn(300);
  SetRootZ(10.0f);
  Step();
  ASSERT_EQ(Live(), 1u);
  // An x of -4 centres the wall, which is 8 wide, on x = 0.
  EXPECT_EQ(factory_.walls[0]->transform().localPosition(), engine::Vector3(-4.0f, 0.0f, 140.0f));
  Step(3);  // the wall stands at world 150: nothing more
  EXPECT_EQ(Live(), 1u);
  SetRootZ(0.0f);  // exactly 140 counts as within reach
  Step();
  EXPECT_EQ(Live(), 2u);
  // The second wall stands at 230 - 90 = 140, just within reach, so the finish wall follows in the
  // next frame.
  SetRootZ(-90.0f);
  Step();
  ASSERT_NE(spawner_->GetFinishWall(), nullptr);
  EXPECT_EQ(factory_.finishWalls[0]->inits, 1);
  EXPECT_EQ(factory_.finishWalls[0]->transform().localPosition(), engine::Vector3(-4.0f, 0.0f, 300.0f));
  EXPECT_EQ(spawner_->queuedCommandCount(), 0u);
}

TEST_F(LevelSpawnerTest, NeverTwoSpawnsInOneFrame) {
  for (int z = 140; z < 200; z += 10) spawner_->AddWallForSpawn(Record(z));
  // All six walls are far behind the origin here, yet none is removed during these frames, because
  // the cleanup does not run on every frame.
  SetRootZ(-1000.0f);
  for (size_t frame = 1; frame <= 6; ++frame) {
    Step();
    EXPECT_EQ(Live(), frame);
  }
}

TEST_F(LevelSpawnerTest, MovingPatternWallsCatchUpWithTheFirst) {
  game::WallDataList pattern{Record(140, true, 0, 2.0f), Record(160, true, 1, 2.0f),
                                       Record(180, false, 2, 2.0f)};
  spawner_->SpawnPattern(pattern);
  SetRootZ(0.0f);
  Step();
  ASSERT_EQ(Live(), 1u);
  // The first wall also gets a Move call, with distance 0, as it sets the clock the later walls
  // are measured against.
  EXPECT_EQ(factory_.walls[0]->moves, std::vector<float>{0.0f});
  SetRootZ(30.0f);  // out of reach for 89 frames, then 1.5 s after the first wall
  Step(89);
  SetRootZ(-30.0f);
  Step();
  ASSERT_EQ(Live(), 2u);
  ASSERT_EQ(factory_.walls[1]->moves.size(), 1u);
  // A wall that appears late is moved by its speed times the time since the first one, so the
  // whole pattern swings in step: 90 frames are 1.5 s, and at speed 2 that makes 3 units.
  EXPECT_NEAR(factory_.walls[1]->moves[0], 2.0f * 90.0f * engine::Time::deltaTime(), 1e-3f);
  EXPECT_NEAR(factory_.walls[1]->moves[0], 3.0f, 1e-3f);
  Step();
  EXPECT_TRUE(factory_.walls[2]->moves.empty());  // a still wall is not moved
}

TEST_F(LevelSpawnerTest, MissingTemplatesSkipTheWallWithoutStoppingTheQueue) {
  factory_.templatesMissing = true;
  spawner_->AddWallForSpawn(Record(140));
  spawner_->AddFinishWallForSpawn(200);
  SetRootZ(-100.0f);
  Step(2);
  EXPECT_EQ(Live(), 0u);
  EXPECT_EQ(spawner_->queuedCommandCount(), 0u);
  // A stand-in marks where the finish wall should stand, so the level can still end.
  ASSERT_NE(spawner_->GetFinishWall(), nullptr);
  // Level depth 200 with the root at -100 gives a world depth of 100, so the substitute follows
  // the level root just like a real finish wall.
  EXPECT_FLOAT_EQ(spawner_->GetFinishWall()->GetTransform().position().z, 100.0f);
  spawner_->ClearLevel();
  EXPECT_EQ(spawner_->GetFinishWall(), nullptr);
}

TEST_F(LevelSpawnerTest, RemovesWallsFortyUnitsBehind) {
  spawner_->AddWallForSpawn(Record(140));
  spawner_->AddWallForSpawn(Record(141));
  spawner_->AddFinishWallForSpawn(142);
  SetRootZ(-100.0f);
  Step(3);
  ASSERT_EQ(Live(), 2u);
  SetRootZ(-180.5f);  // walls at -40.5 and -39.5, finish at -38.5
  // Enough frames for the periodic cleanup to come round at least once.
  Step(40);
  ASSERT_EQ(Live(), 1u);
  EXPECT_TRUE(factory_.walls[0]->destroyed);
  EXPECT_FALSE(factory_.walls[1]->destroyed);
  SetRootZ(-300.0f);
  Step(40);
  EXPECT_EQ(Live(), 0u);
  EXPECT_FALSE(factory_.finishWalls[0]->destroyed);  // the cleanup leaves the finish wall alone
}

TEST_F(LevelSpawnerTest, ClearUntilKeepsTheFatalWallAndWhatFollows) {
  game::WallDataList recs{Record(140), Record(150), Record(160), Record(170)};
  for (const auto& r : recs) spawner_->AddWallForSpawn(r);
  SetRootZ(-100.0f);
  Step(4);
  // All are marked as passed so that a reset flag can be told from one that was never set.
  for (const auto& r : recs) r->isPassed = true;
  spawner_->ClearLevelUntil(recs[2].get());
  ASSERT_EQ(Live(), 2u);
  // The fatal wall is now first, and its passed flag is cleared so that it can be played again
  // after a continue.
  EXPECT_EQ(spawner_->GetWalls()[0]->GetData(), recs[2]);
  EXPECT_FALSE(recs[2]->isPassed);
  EXPECT_TRUE(factory_.walls[0]->destroyed && factory_.walls[1]->destroyed);

  // A record without a live wall must change nothing: the walls stay and even its own flag is left
  // as it was.
  auto stranger = Record(999);
  stranger->isPassed = true;
  spawner_->ClearLevelUntil(stranger.get());
  EXPECT_FALSE(stranger->isPassed);
  EXPECT_EQ(Live(), 2u);
}

TEST_F(LevelSpawnerTest, ClearLevelEmptiesEverythingAndReturnsToTheStart) {
  // A start position other than zero, so the last check proves a return to the recorded place and
  // not to the origin.
  spawner_->transform().SetLocalPosition({0.0f, 0.0f, 5.0f});
  Step();  // Start records the start position
  spawner_->AddWallForSpawn(Record(140));
  spawner_->AddFinishWallForSpawn(200);
  spawner_->AddWallForSpawn(Record(260));
  SetRootZ(-200.0f);
  // Two frames for three commands: one wall and the finish wall are live and one wall is still
  // queued, so ClearLevel has something of each kind to remove.
  Step(2);
  ASSERT_NE(spawner_->GetFinishWall(), nullptr);
  spawner_->ClearLevel();
  EXPECT_EQ(Live(), 0u);
  EXPECT_EQ(spawner_->GetFinishWall(), nullptr);
  EXPECT_TRUE(factory_.finishWalls[0]->destroyed);
  EXPECT_EQ(spawner_->queuedCommandCount(), 0u);
  EXPECT_EQ(spawner_->transform().localPosition(), engine::Vector3(0.0f, 0.0f, 5.0f));
}

}  // namespace
