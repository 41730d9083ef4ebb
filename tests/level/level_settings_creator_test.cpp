/*
 * Checks how league, level number and progress turn into LevelSettings. Progress is first eased
 * into a difficulty from 0 to 1, which drives speeds, spacing, chances and scores. The league then
 * decides which features have a chance above zero, and the level number can turn the whole level
 * into a single pattern. The tests take these layers one at a time by holding the other inputs
 * fixed.
 */
#include <gtest/gtest.h>

#include "src/level/level_settings_creator.h"

namespace {

using game::LevelSettings;
using game::LevelSettingsCreator;

// Progress counts against 540. The start follows 1 - (1 - p / 540)^5, so 27 gives 1 - 0.95^5 and
// 54 gives 1 - 0.9^5 = 0.40951. From there a straight line leads to 1 at 540: 270 gives 0.40951 +
// 0.59049 * 216 / 486 = 0.67195. Values outside the range are clamped.
TEST(LevelSettingsCreatorTest, DifficultyCurveIsQuinticThenLinear) {
  struct Case {
    int progress;
    float difficulty;
  } cases[] = {{-10, 0.0f}, {0, 0.0f}, {27, 1.0f - 0.95f * 0.95f * 0.95f * 0.95f * 0.95f},
               {54, 0.40951f}, {270, 0.67195f}, {540, 1.0f}, {1000, 1.0f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(LevelSettingsCreator::difficultyEase(c.progress), c.difficulty, 2e-5f) << c.progress;
  }
  // The ends must be exact and not merely near: a top value slightly below 1 could round the door
  // score down to 15 instead of 20.
  EXPECT_EQ(LevelSettingsCreator::difficultyEase(0), 0.0f);
  EXPECT_EQ(LevelSettingsCreator::difficultyEase(540), 1.0f);
}

// Reference values of an ordinary level in a league that unlocks everything.
TEST(LevelSettingsCreatorTest, OrdinaryLevelFollowsTheDifficulty) {
  struct Case {
    int progress;
    float speed, duration;
    int doorScore;
    float stepMin, stepMax;
    int patternStep;
    float doorShiftMax, movingDoor, pattern, movingPattern, wallSpeedMin, wallSpeedMax;
  } cases[] = {
      {0, 70, 20, 5, 77, 91, 30, 1, 0.1f, 0.1f, 0.08f, 0.6f, 2},
      {54, 88.428f, 26.143f, 10, 70.11f, 85.99f, 21, 1, 0.3867f, 0.145f, 0.2315f, 0.764f, 2.41f},
      {270, 100.238f, 30.079f, 15, 59.75f, 76.43f, 16, 0.8f, 0.5704f, 0.1739f, 0.3286f, 0.869f, 2.672f},
      {540, 115, 35, 20, 40.25f, 57.5f, 10, 0.5f, 0.8f, 0.21f, 0.45f, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    const LevelSettings s = LevelSettingsCreator(30, 1, c.progress).CreateSettings();
    EXPECT_NEAR(s.maxLevelSpeed, c.speed, 2e-3f);
    EXPECT_NEAR(s.levelDuration, c.duration, 2e-3f);
    EXPECT_EQ(s.doorScore, c.doorScore);
    EXPECT_NEAR(s.normalSettings.wallStep.x, c.stepMin, 1e-2f);
    EXPECT_NEAR(s.normalSettings.wallStep.y, c.stepMax, 1e-2f);
    EXPECT_LT(s.normalSettings.wallStep.x, s.normalSettings.wallStep.y);
    EXPECT_EQ(s.patternSettings.wallStep, c.patternStep);
    EXPECT_EQ(s.patternSettings.doorStep.x, 0.5f);
    EXPECT_NEAR(s.patternSettings.doorStep.y, c.doorShiftMax, 1e-5f);
    EXPECT_NEAR(s.normalSettings.movingDoorChance, c.movingDoor, 1e-3f);
    EXPECT_NEAR(s.patternSettings.chance, c.pattern, 1e-3f);
    EXPECT_NEAR(s.patternSettings.movingChance, c.movingPattern, 1e-3f);
    EXPECT_NEAR(s.normalSettings.wallSpeed.x, c.wallSpeedMin, 1e-3f);
    EXPECT_NEAR(s.normalSettings.wallSpeed.y, c.wallSpeedMax, 1e-3f);
    EXPECT_EQ(s.patternSettings.wallSpeed, s.normalSettings.wallSpeed);
    EXPECT_FALSE(s.patternSettings.isInfinite);
  }
}

TEST(LevelSettingsCreatorTest, LeaguesUnlockMovingDoorsAndPatterns) {
  struct Case {
    int league;
    bool movingDoors, patterns, movingPatterns;
  } cases[] = {{40, false, false, false}, {39, false, true, false}, {38, true, true, false},
               {36, true, true, false},   {35, true, true, true},   {30, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.league);
    // Level 3 is used because it is not a multiple of five; a pattern level would overwrite the
    // chances this test looks at.
    const LevelSettings s = LevelSettingsCreator(c.league, 3, 100).CreateSettings();
    EXPECT_EQ(s.normalSettings.movingDoorChance > 0.0f, c.movingDoors);
    EXPECT_EQ(s.patternSettings.chance > 0.0f, c.patterns);
    EXPECT_EQ(s.patternSettings.movingChance > 0.0f, c.movingPatterns);
  }
}

TEST(LevelSettingsCreatorTest, EveryFifthLevelIsOnePattern) {
  struct Case {
    int league, level;
    bool pattern, moving;
  } cases[] = {{40, 5, true, false},  {40, 4, false, false}, {31, 20, true, false}, {30, 20, true, true},
               {30, 25, true, false}, {30, 40, true, true},  {1, 21, false, false}};
  const int progress = 270;
  // A level 1 serves as the base, since the length of an ordinary level depends on progress here
  // and not on league or level number.
  const float ordinary = LevelSettingsCreator(30, 1, progress).CreateSettings().levelDuration;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "league " << c.league << " level " << c.level);
    const LevelSettings s = LevelSettingsCreator(c.league, c.level, progress).CreateSettings();
    EXPECT_EQ(s.patternSettings.isInfinite, c.pattern);
    if (!c.pattern) {
      EXPECT_FLOAT_EQ(s.levelDuration, ordinary);
      continue;
    }
    // The league's own chance no longer counts on such a level: even league 40, which has no
    // patterns otherwise, gets one at level 5.
    EXPECT_EQ(s.patternSettings.chance, 1.0f);
    EXPECT_EQ(s.patternSettings.movingChance, c.moving ? 1.0f : 0.0f);
    // Moving patterns are much shorter than still ones: an ordinary 30 seconds becomes 6 instead
    // of 21. In these cases movement comes at levels 20 and 40 and needs league 30, as league 31
    // stays still at level 20.
    EXPECT_FLOAT_EQ(s.levelDuration, ordinary * (c.moving ? 0.2f : 0.7f));
    // Pattern levels keep the ordinary spacing for the gap before the finish wall.
    EXPECT_EQ(s.normalSettings.wallStep, LevelSettingsCreator(c.league, 1, progress).CreateSettings().normalSettings.wallStep);
  }
}

TEST(LevelSettingsCreatorTest, DoorScoreIsAMultipleOfFiveAndTwentyOnlyAtTheTop) {
  for (int p = -5; p <= 560; ++p) {
    const int score = LevelSettingsCreator(30, 1, p).CreateSettings().doorScore;
    ASSERT_TRUE(score == 5 || score == 10 || score == 15 || score == 20) << p;
    // The score is rounded down to a multiple of five, so 20 needs the full difficulty, reached at
    // 540. The loop starts below zero and ends above 540 to cover the clamps too.
    EXPECT_EQ(score == 20, p >= 540) << p;
  }
}

}  // namespace
