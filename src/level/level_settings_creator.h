#pragma once
// Turns league, level number and total league progress into a level's settings. Pure: no
// randomness, nothing kept beyond the inputs.
#include "src/level/level_settings.h"

namespace game {

class LevelSettingsCreator {
 public:
  LevelSettingsCreator(int currentLeague, int currentLevel, int currentProgress);

  LevelSettings CreateSettings() const;

  // Quintic ease-out over the first tenth of the progress range, linear beyond.
  static float difficultyEase(int currentProgress);

 private:
  LevelSettings getLevelNormalGeneratorSettings() const;
  LevelSettings getLevelPatternGeneratorSettings() const;
  NormalSettings getNormalSettings() const;
  PatternSettings getPatternSettings() const;
  PatternSettings getInfinitePatternSettings(bool isMoving) const;
  int doorScore() const;

  int _currentLeague;
  int _currentLevel;
  float _difficulty;
  float _levelSpeed;
};

}  // namespace game
