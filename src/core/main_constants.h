/*
 * Holds the game's numbers as static members, so they are read as MainConstants::Name without
 * creating an object. The scalars are compile-time literals that do not depend on each other. The
 * three Vector2 pairs are computed from the level geometry, so a change to LevelWidth, LevelOffset
 * or WallWidth moves the pairs built on it, while a change to any other number stays local.
 */
#pragma once
// Every tuning value of the game, in one read-only table.
#include "engine/core/math.h"

namespace game {

// With the present geometry PlayerBoundsPosition comes out as (-3, 3): 2 * 0.5 - 8 / 2 and its
// mirror. It is centred on zero, whereas the door and obstacle pairs start from zero at one side.
struct MainConstants {
  static constexpr int SpawnDistance = 140;
  static constexpr float LevelWidth = 8.0f;
  static constexpr float LevelOffset = 0.5f;
  static constexpr float WallWidth = 2.0f;
  static constexpr float PlayerMoveSpeedMult = 2.86f;
  // (min, max) pairs, derived from the geometry above.
  static inline const engine::Vector2 PlayerBoundsPosition{2.0f * LevelOffset - LevelWidth / 2.0f,
                                                           LevelWidth / 2.0f - 2.0f * LevelOffset};
  // Works out to (0.5, 5.5): WallWidth is taken off the upper end once, and LevelOffset is kept
  // free at both ends.
  static inline const engine::Vector2 DoorBounds{LevelOffset, LevelWidth - WallWidth - LevelOffset};
  // Works out to (0, 6), the door range without the LevelOffset margins.
  static inline const engine::Vector2 ObstacleBounds{0.0f, LevelWidth - WallWidth};
  static constexpr int StartAvailableWorldId = 0;
  static constexpr int RespawnTries = 1;
  static constexpr int TimerCount = 5;
  static constexpr int RespawnTimerCount = 3;
  static constexpr int MinDoorDestroyScore = 3;
  static constexpr int MultiplyScoreEveryWallInARow = 5;
  static constexpr int MaxMultiplyScore = 10;
  static constexpr int MaxDoorDestroyScore = 18;
  static constexpr float MovingDoorScoreMult = 1.2f;
  static constexpr float MovingDoorChanceMultMin = 0.1f;
  static constexpr float MovingDoorChanceMultMax = 0.8f;
  static constexpr float PatternChanceMultMin = 0.1f;
  static constexpr float PatternChanceMultMax = 0.21f;
  static constexpr float MovingPatternChanceMultMin = 0.08f;
  static constexpr float MovingPatternChanceMultMax = 0.45f;
  static constexpr int DecreaseLeagueProgressStep = 1;
  static constexpr int IncreaseLeagueProgressStep = 3;
  static constexpr float OutCubicDifficultyUntil = 0.1f;
  static constexpr float DecreasePatternLevelDurationRatio = 0.7f;
  static constexpr float DecreaseMovingPatternLevelDurationRatio = 0.2f;
  // A separate value from MovingPatternUnlockLeague (35) further down; the names differ only in
  // word order.
  static constexpr int MovingPatternLeagueUnlock = 30;
  static constexpr int MovingPatternLevelsEvery = 20;
  static constexpr int PatternLevelsEvery = 5;
  static constexpr int MaxProgress = 540;
  // These two are ints, unlike the worst-wall pair, so arithmetic on them alone truncates: (2 + 3)
  // / 2 gives 2. Convert to float before interpolating.
  static constexpr int MinBestWallSpeed = 2;
  static constexpr int MaxBestWallSpeed = 3;
  static constexpr float MinWorstWallSpeed = 0.6f;
  static constexpr float MaxWorstWallSpeed = 1.0f;
  static constexpr int MinLevelDuration = 20;
  static constexpr int MaxLevelDuration = 35;
  static constexpr float MinLevelSpeedDeadMult = 0.65f;
  static constexpr float MinLevelSpeedMult = 0.5f;
  static constexpr float StartLevelSpeedMult = 0.75f;
  static constexpr float StartMaxLevelSpeed = 70.0f;
  static constexpr float EndMaxLevelSpeed = 115.0f;
  // The best times stay below the worst ones at both ends: 1.1 against 1.3, and 0.35 against 0.5.
  static constexpr float MaxBestDecisionTime = 1.1f;
  static constexpr float MinBestDecisionTime = 0.35f;
  static constexpr float MaxWorstDecisionTime = 1.3f;
  static constexpr float MinWorstDecisionTime = 0.5f;
  static constexpr int MovingDoorUnlockLeague = 38;
  static constexpr int PatternUnlockLeague = 39;
  static constexpr int MovingPatternUnlockLeague = 35;
  static constexpr int MinMovingPatternDistance = 3;
  static constexpr int MaxMovingPatternDistance = 8;
  static constexpr int MinPatternDistance = 6;
  static constexpr int MaxPatternDistance = 16;
  static constexpr int MinTurnDistance = 4;
  static constexpr int MinTurnMovingDistance = 6;
  static constexpr int MaxTurnDistance = 10;
  static constexpr int MinPatternWallStep = 10;
  static constexpr int MaxPatternWallStep = 30;
  static constexpr float PatternDoorStepRatio = 0.05f;
  static constexpr float MaxPatternDoorDistance = 1.0f;
};

}  // namespace game
