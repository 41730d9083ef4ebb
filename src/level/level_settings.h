#pragma once
// Everything one level needs to know about its difficulty, worked out before it is generated.
#include "engine/core/math.h"

namespace game {

struct PatternSettings {
  float chance = 0.0f;        // a generation step makes a pattern instead of one wall
  float movingChance = 0.0f;  // a pattern's doors slide
  int wallStep = 0;           // spacing of pattern walls
  engine::Vector2 doorStep{0.0f, 0.0f};   // (min, max) sideways door shift per wall
  engine::Vector2 wallSpeed{0.0f, 0.0f};  // (min, max) door speed of a moving pattern
  bool isInfinite = false;    // the whole level is one pattern

  PatternSettings() = default;
  PatternSettings(float chance_, float movingChance_, int wallStep_, engine::Vector2 doorStep_,
                  engine::Vector2 wallSpeed_, bool isInfinite_)
      : chance(chance_), movingChance(movingChance_), wallStep(wallStep_), doorStep(doorStep_),
        wallSpeed(wallSpeed_), isInfinite(isInfinite_) {}
};

struct NormalSettings {
  float movingDoorChance = 0.0f;
  engine::Vector2 wallStep{0.0f, 0.0f};   // (min, max) spacing of ordinary walls
  engine::Vector2 wallSpeed{0.0f, 0.0f};  // (min, max) sideways speed of a moving door

  NormalSettings() = default;
  NormalSettings(float movingDoorChance_, engine::Vector2 wallStep_, engine::Vector2 wallSpeed_)
      : movingDoorChance(movingDoorChance_), wallStep(wallStep_), wallSpeed(wallSpeed_) {}
};

struct LevelSettings {
  float maxLevelSpeed = 0.0f;
  int doorScore = 0;  // always a multiple of 5
  float levelDuration = 0.0f;  // seconds at top speed; length = speed × duration
  PatternSettings patternSettings;
  NormalSettings normalSettings;

  LevelSettings() = default;
  LevelSettings(float maxLevelSpeed_, float levelDuration_, int doorScore_, NormalSettings normalSettings_,
                PatternSettings patternSettings_)
      : maxLevelSpeed(maxLevelSpeed_), doorScore(doorScore_), levelDuration(levelDuration_),
        patternSettings(patternSettings_), normalSettings(normalSettings_) {}
};

}  // namespace game
