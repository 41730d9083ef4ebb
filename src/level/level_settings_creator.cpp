/*
 * Turns league, level number and total progress into the numbers the generator works from. The
 * constructor reduces progress to one difficulty from 0 to 1 and takes the level speed from it.
 * CreateSettings then picks an ordinary or a pattern level by level number, and the private
 * getters interpolate between pairs of constants by that same difficulty. The league only gates
 * features: a league number above a feature's threshold switches it off.
 */
#include "src/level/level_settings_creator.h"

#include <algorithm>
#include <cmath>

#include "src/core/main_constants.h"

namespace game {
namespace {

using engine::math::Lerp;
using C = MainConstants;

float EaseOutQuint(float x) {
  const float a = x - 1.0f;
  return a * a * a * a * a + 1.0f;
}

float F(int v) { return static_cast<float>(v); }

}  // namespace

// _difficulty is declared before _levelSpeed and so is initialised first; swapping the two members
// would make the speed read an unset difficulty.
LevelSettingsCreator::LevelSettingsCreator(int currentLeague, int currentLevel, int currentProgress)
    : _currentLeague(currentLeague),
      _currentLevel(currentLevel),
      _difficulty(difficultyEase(currentProgress)),
      _levelSpeed(Lerp(C::StartMaxLevelSpeed, C::EndMaxLevelSpeed, _difficulty)) {}

float LevelSettingsCreator::difficultyEase(int currentProgress) {
  // Divided as floats, since integer division would give 0 for all progress below the maximum. The
  // clamp holds progress outside the range at the end values.
  const float t = std::clamp(F(currentProgress) / F(C::MaxProgress), 0.0f, 1.0f);
  const float u = C::OutCubicDifficultyUntil;
  if (t <= u) return EaseOutQuint(t);
  // The line starts at the value the curve has reached, so difficulty doesn't jump at u. With u =
  // 0.1 the curve ends near 0.41; t = 0.55 is halfway along the rest and gives about 0.70.
  return Lerp(EaseOutQuint(u), 1.0f, (t - u) / (1.0f - u));
}

LevelSettings LevelSettingsCreator::CreateSettings() const {
  if (_currentLevel % C::PatternLevelsEvery != 0) return getLevelNormalGeneratorSettings();
  return getLevelPatternGeneratorSettings();
}

int LevelSettingsCreator::doorScore() const {
  // The cast drops the fraction, then the score goes to the nearest multiple of 5: 12 becomes 10
  // and 13 becomes 15.
  const int s = static_cast<int>(Lerp(F(C::MinDoorDestroyScore), F(C::MaxDoorDestroyScore), _difficulty));
  // s / 5 is a whole multiple of 0.2, never a half, so the tie rule of nearbyint never matters.
  return static_cast<int>(std::nearbyint(static_cast<float>(s) / 5.0f)) * 5;
}

LevelSettings LevelSettingsCreator::getLevelNormalGeneratorSettings() const {
  const float duration = Lerp(F(C::MinLevelDuration), F(C::MaxLevelDuration), _difficulty);
  return LevelSettings(_levelSpeed, duration, doorScore(), getNormalSettings(), getPatternSettings());
}

LevelSettings LevelSettingsCreator::getLevelPatternGeneratorSettings() const {
  // Doors slide only if both the league and the level number allow it, and the choice also selects
  // the duration ratio.
  const bool isMoving =
      _currentLeague <= C::MovingPatternLeagueUnlock && _currentLevel % C::MovingPatternLevelsEvery == 0;
  const float ratio = isMoving ? C::DecreaseMovingPatternLevelDurationRatio : C::DecreasePatternLevelDurationRatio;
  const float duration = Lerp(F(C::MinLevelDuration), F(C::MaxLevelDuration), _difficulty) * ratio;
  return LevelSettings(_levelSpeed, duration, doorScore(), getNormalSettings(),
                       getInfinitePatternSettings(isMoving));
}

NormalSettings LevelSettingsCreator::getNormalSettings() const {
  const float d = _difficulty;
  const float movingDoorChance =
      _currentLeague > C::MovingDoorUnlockLeague ? 0.0f : Lerp(C::MovingDoorChanceMultMin, C::MovingDoorChanceMultMax, d);
  // Decision time in seconds multiplied by speed gives a distance: 0.5 s at speed 20 is a spacing
  // of 10. The best time yields the minimum spacing, the worst time the maximum.
  const engine::Vector2 wallStep(Lerp(C::MaxBestDecisionTime, C::MinBestDecisionTime, d) * _levelSpeed,
                                 Lerp(C::MaxWorstDecisionTime, C::MinWorstDecisionTime, d) * _levelSpeed);
  const engine::Vector2 wallSpeed(Lerp(C::MinWorstWallSpeed, C::MaxWorstWallSpeed, d),
                                  Lerp(F(C::MinBestWallSpeed), F(C::MaxBestWallSpeed), d));
  return NormalSettings(movingDoorChance, wallStep, wallSpeed);
}

PatternSettings LevelSettingsCreator::getPatternSettings() const {
  const float d = _difficulty;
  const float chance =
      _currentLeague > C::PatternUnlockLeague ? 0.0f : Lerp(C::PatternChanceMultMin, C::PatternChanceMultMax, d);
  const float movingChance = _currentLeague > C::MovingPatternUnlockLeague
                                 ? 0.0f
                                 : Lerp(C::MovingPatternChanceMultMin, C::MovingPatternChanceMultMax, d);
  // Patterns inside ordinary levels share step, door shift and speed with pattern levels. The
  // false argument affects only the moving chance, which isn't taken over here.
  PatternSettings infinite = getInfinitePatternSettings(false);
  return PatternSettings(chance, movingChance, infinite.wallStep, infinite.doorStep, infinite.wallSpeed, false);
}

PatternSettings LevelSettingsCreator::getInfinitePatternSettings(bool isMoving) const {
  const int wallStep = static_cast<int>(Lerp(F(C::MaxPatternWallStep), F(C::MinPatternWallStep), _difficulty));
  // The largest sideways shift grows with wall spacing up to a fixed cap, so walls set closer
  // together ask for smaller shifts.
  const engine::Vector2 doorStep(0.5f, std::min(C::PatternDoorStepRatio * F(wallStep), C::MaxPatternDoorDistance));
  return PatternSettings(1.0f, isMoving ? 1.0f : 0.0f, wallStep, doorStep, getNormalSettings().wallSpeed, true);
}

}  // namespace game
