#pragma once
// Stands in for the progress modules in the level scene: counts the score the run adds, answers
// the league questions from settable values and records the level-progress calls that the game
// flow would make. It never allocates while a level runs.
#include "src/level/level_run_progress.h"

namespace game {

class RecordingLevelProgress : public ILevelRunProgress {
 public:
  void AddScore(int score) override {
    ++addScoreCalls;
    levelScore += score;
    totalScore += score;
  }
  int GetCurrentLeagueId() const override { return league; }
  int GetTotalProgress() const override { return totalProgress; }

  // The game flow's calls.
  void StartLevel(int level) {
    ++startLevelCalls;
    lastStartedLevel = level;
    levelScore = 0;
  }
  void RegisterCompleteLevel() {
    ++completedLevels;
    ++currentLevel;
  }
  void RegisterDefeat() { ++defeats; }

  int league = 40;
  int totalProgress = 0;
  int currentLevel = 1;

  int addScoreCalls = 0;
  int levelScore = 0;
  int totalScore = 0;
  int startLevelCalls = 0;
  int lastStartedLevel = 0;
  int completedLevels = 0;
  int defeats = 0;
};

}  // namespace game
