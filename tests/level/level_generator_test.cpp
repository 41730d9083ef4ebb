/*
 * Runs LevelGenerator against a real spawner and checks the wall records it returns together with
 * the commands it queues. Settings come from LevelSettingsCreator, a fixed seed makes each level
 * repeatable, and many seeds are tried so that rules are checked over a wide range of draws. One
 * test replays the random draws by hand, while the others check rules that hold whatever was
 * drawn. The finish wall is not in the returned list, so its depth is found by running the queue
 * through the spawner.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/random.h"
#include "level/level_fakes.h"
#include "src/level/level_generator.h"
#include "src/level/level_settings_creator.h"
#include "src/level/level_spawner.h"
#include "support/engine_fixture.h"

namespace {

using game::LevelSettings;
using game::LevelSettingsCreator;
using game::WallData;

class LevelGeneratorTest : public level_fakes::SpawnerLevelTest {
 protected:
  void SetUp() override {
    SpawnerLevelTest::SetUp();
    generator_ = std::make_unique<game::LevelGenerator>(*spawner_);
  }
  game::WallDataList Generate(const LevelSettings& settings, uint32_t seed) {
    // Empties the queue left by the previous seed, so that queuedCommandCount afterwards counts
    // this level alone.
    spawner_->ClearLevel();
    // Seeded right before generation. The replay in the league 40 test starts from the same state,
    // so a draw added between here and the first wall would shift each value that follows.
    engine::Random::InitState(seed);
    generator_->UpdateSettings(settings);
    return generator_->GenerateLevel();
  }
  // Runs the whole queue through the spawner; returns the finish wall's depth.
  float SpawnAll(size_t commands) {
    // Drops walls of earlier seeds, so back() can only be the finish wall of this run and a
    // missing one shows up as -1.
    factory_.finishWalls.clear();
    // Pulls the level so far back that each queued wall is within reach at once. The spawner
    // handles one command a frame, so as many steps as commands empty the queue. The depth read
    // afterwards is local to the root and is not changed by this shift.
    root_->transform().SetLocalPosition({0.0f, 0.0f, -1e6f});
    Step(static_cast<int>(commands));
    return factory_.finishWalls.empty() ? -1.0f : factory_.finishWalls.back()->transform().localPosition().z;
  }
  // The three parts must tile a wall 8 wide without gaps: the left obstacle from 0 to the door, a
  // door 2 wide, and the right obstacle up to 8. A door at 3 gives a left part of 3 and a right
  // part from 5, also 3 wide. The bounds 0.5 and 5.5 leave each obstacle at least 0.5 wide.
  static void ExpectWellFormed(const WallData& w) {
    const float p = w.doorData->position;
    EXPECT_GE(p, 0.5f);
    EXPECT_LE(p, 5.5f);
    EXPECT_EQ(w.doorData->width, 2.0f);
    EXPECT_EQ(w.leftObstacleData->position, 0.0f);
    EXPECT_EQ(w.leftObstacleData->width, p);
    EXPECT_EQ(w.rightObstacleData->position, p + 2.0f);
    EXPECT_FLOAT_EQ(w.rightObstacleData->position + w.rightObstacleData->width, 8.0f);
    EXPECT_EQ(w.leftObstacleData->score + w.rightObstacleData->score, 0);
    EXPECT_FALSE(w.isPassed);
  }

  std::unique_ptr<game::LevelGenerator> generator_;
};

TEST_F(LevelGeneratorTest, League40LevelIsStillOrdinaryWallsWithFiveDrawsEach) {
  const LevelSettings s = LevelSettingsCreator(40, 1, 0).CreateSettings();
  const int lo = static_cast<int>(s.normalSettings.wallStep.x), hi = static_cast<int>(s.normalSettings.wallStep.y);
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    SCOPED_TRACE(seed);
    const game::WallDataList walls = Generate(s, seed);
    ASSERT_FALSE(walls.empty());
    EXPECT_EQ(walls.front()->settings.wallPosition, 140);
    // One command for each wall and one for the finish wall.
    EXPECT_EQ(spawner_->queuedCommandCount(), walls.size() + 1);
    // Replay the draws: level step, door position, moving test, speed, direction, spacing.
    engine::Random::InitState(seed);
    int position = 140;
    for (const auto& w : walls) {
      ExpectWellFormed(*w);
      // The comparison hardly matters; the call is here to use up one draw. The calls below must
      // stay in the generator's order, or each later value is compared with the wrong draw.
      EXPECT_LT(engine::Random::Value(), 1.0f + 1e-6f);  // the pattern-or-wall draw
      EXPECT_EQ(w->doorData->position, engine::Random::Range(0.5f, 5.5f));
      // The moving test is drawn even though this league has no moving doors, so its result is
      // thrown away but its place in the sequence is kept.
      engine::Random::Value();
      EXPECT_EQ(w->settings.movingSpeed, engine::Random::Range(s.normalSettings.wallSpeed.x, s.normalSettings.wallSpeed.y));
      const auto dir = engine::Random::Value() >= 0.5f ? game::GameDirection::Right : game::GameDirection::Left;
      EXPECT_EQ(w->settings.movingDirection, dir);
      EXPECT_EQ(w->settings.wallPosition, position);
      // The upper end of the integer range is exclusive, hence hi + 1 to let hi itself come up.
      const int step = engine::Random::Range(lo, hi + 1);
      ASSERT_GE(step, lo);
      ASSERT_LE(step, hi);
      position += step;
      EXPECT_FALSE(w->settings.isMoving);
      EXPECT_EQ(w->settings.patternIndex, 0);
      EXPECT_EQ(w->doorData->score, s.doorScore);
    }
    // Walls are placed while the position is short of the level length. The first position at or
    // past it gets the finish wall, which is why the replayed position after the loop is also the
    // expected finish depth.
    EXPECT_LT(static_cast<float>(walls.back()->settings.wallPosition), s.maxLevelSpeed * s.levelDuration);
    EXPECT_GE(static_cast<float>(position), s.maxLevelSpeed * s.levelDuration);
    EXPECT_EQ(SpawnAll(walls.size() + 1), static_cast<float>(position));
  }
}

TEST_F(LevelGeneratorTest, PatternLevelIsOnePatternReachingTheEnd) {
  struct Case {
    int league, level, progress;
    bool moving;
  } cases[] = {{40, 5, 0, false}, {30, 25, 300, false}, {30, 20, 300, true}, {10, 40, 540, true}};
  for (const Case& c : cases) {
    const LevelSettings s = LevelSettingsCreator(c.league, c.level, c.progress).CreateSettings();
    const float length = s.maxLevelSpeed * s.levelDuration;
    const int step = s.patternSettings.wallStep;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(testing::Message() << "level " << c.level << " seed " << seed);
      const game::WallDataList walls = Generate(s, seed);
      // Walls stand at 140 and then at each step until one reaches the length. For a length of 240
      // and a step of 30 that is ceil(100 / 30) + 1 = 5 walls, at 140, 170, 200, 230 and 260.
      ASSERT_EQ(walls.size(), static_cast<size_t>(std::ceil((length - 140.0f) / static_cast<float>(step))) + 1);
      for (size_t i = 0; i < walls.size(); ++i) {
        const WallData& w = *walls[i];
        ExpectWellFormed(w);
        EXPECT_EQ(w.settings.patternIndex, static_cast<int>(i));
        EXPECT_EQ(w.settings.wallPosition, 140 + static_cast<int>(i) * step);
        EXPECT_EQ(w.settings.isMoving, c.moving);
        // One speed and one start direction for the whole pattern.
        EXPECT_EQ(w.settings.movingSpeed, walls[0]->settings.movingSpeed);
        EXPECT_EQ(w.settings.movingDirection, walls[0]->settings.movingDirection);
        // A moving door pays a fifth more, in whole numbers: 5 becomes 6 and 20 becomes 24.
        // Multiplying before dividing keeps the result exact for multiples of five.
        EXPECT_EQ(w.doorData->score, c.moving ? s.doorScore * 6 / 5 : s.doorScore);
        if (i == 0) continue;
        const float prev = walls[i - 1]->doorData->position, cur = w.doorData->position;
        const float shift = std::fabs(cur - prev);
        EXPECT_LE(shift, s.patternSettings.doorStep.y + 1e-4f);
        // Only the clamp at a bound shortens a shift below the smallest step.
        if (shift < 0.5f - 1e-4f) {
          EXPECT_TRUE(cur == 0.5f || cur == 5.5f) << prev << " -> " << cur;
        }
        // A door at a bound always comes back inside on the next wall.
        if (prev == 5.5f) {
          EXPECT_LT(cur, 5.5f);
        }
        if (prev == 0.5f) {
          EXPECT_GT(cur, 0.5f);
        }
      }
      EXPECT_GE(static_cast<float>(walls.back()->settings.wallPosition), length);
      const float finish = SpawnAll(walls.size() + 1);
      const float gap = finish - static_cast<float>(walls.back()->settings.wallPosition);
      // The gap before the finish wall uses the ordinary spacing and not the pattern step. Spacing
      // is drawn in whole units, so a range of 59.75 to 76.43 allows gaps from 59 to 76.
      EXPECT_GE(gap, std::trunc(s.normalSettings.wallStep.x));
      EXPECT_LE(gap, std::trunc(s.normalSettings.wallStep.y));
    }
  }
}

TEST_F(LevelGeneratorTest, MixedLevelsKeepTheirInvariants) {
  const LevelSettings s = LevelSettingsCreator(30, 3, 270).CreateSettings();
  int patterns = 0, movingDoors = 0, movingPatternWalls = 0;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    const game::WallDataList walls = Generate(s, seed);
    ASSERT_EQ(walls.front()->settings.wallPosition, 140);
    for (size_t i = 0; i < walls.size(); ++i) {
      const WallData& w = *walls[i];
      ExpectWellFormed(w);
      if (i > 0) {
        const int prevIndex = walls[i - 1]->settings.patternIndex;
        const int gap = w.settings.wallPosition - walls[i - 1]->settings.wallPosition;
        // An index above zero means the wall continues a pattern, so it must follow its
        // predecessor by exactly one pattern step. Index 0 is an ordinary wall or the first of a
        // pattern, and both are placed with the ordinary spacing.
        if (w.settings.patternIndex > 0) {
          EXPECT_EQ(w.settings.patternIndex, prevIndex + 1);
          EXPECT_EQ(gap, s.patternSettings.wallStep);
        } else {
          EXPECT_GE(gap, static_cast<int>(s.normalSettings.wallStep.x));
          EXPECT_LE(gap, static_cast<int>(s.normalSettings.wallStep.y));
        }
      }
      // The first wall of a pattern has index 0 like an ordinary one, so only a following wall
      // with index 1 gives it away. For indices 0, 0, 1, 2, 0 the middle three form the pattern,
      // and it is counted once, at its first wall.
      const bool inPattern = w.settings.patternIndex > 0 || (i + 1 < walls.size() && walls[i + 1]->settings.patternIndex == 1);
      if (w.settings.patternIndex == 0 && inPattern) ++patterns;
      if (w.settings.isMoving) {
        const int score = w.doorData->score;
        EXPECT_TRUE(score == 6 || score == 12 || score == 18 || score == 24) << score;
        EXPECT_EQ(score, s.doorScore * 6 / 5);
        EXPECT_GE(w.settings.movingSpeed, s.normalSettings.wallSpeed.x);
        EXPECT_LE(w.settings.movingSpeed, s.normalSettings.wallSpeed.y);
        (inPattern ? movingPatternWalls : movingDoors) += 1;
      } else {
        EXPECT_EQ(w.doorData->score, s.doorScore);
      }
    }
  }
  // Every kind shows up over many seeds.
  EXPECT_GT(patterns, 0);
  EXPECT_GT(movingDoors, 0);
  EXPECT_GT(movingPatternWalls, 0);
}

TEST_F(LevelGeneratorTest, LevelTooShortForAnyWallHasOnlyTheFinishWallAt140) {
  LevelSettings s = LevelSettingsCreator(40, 1, 0).CreateSettings();
  // The settings are overwritten by hand to hit the boundary: 7 * 20 = 140 is where the first wall
  // would stand, and a wall must stand strictly before the length. The finish wall takes that
  // place instead.
  s.maxLevelSpeed = 7.0f;
  s.levelDuration = 20.0f;  // length exactly 140
  const game::WallDataList walls = Generate(s, 7);
  EXPECT_TRUE(walls.empty());
  EXPECT_EQ(spawner_->queuedCommandCount(), 1u);
  EXPECT_EQ(SpawnAll(1), 140.0f);
}

}  // namespace
