#pragma once
// Stands in for the progress modules in the level scene: it counts the score the run adds,
// answers the league questions from settable values and records the calls of the game flow.
// It never allocates while a level runs.
#include "src/progress/i_game_progress_controller.h"
#include "src/progress/i_league_progress_controller.h"
#include "src/progress/i_level_progress_controller.h"

namespace game {

class RecordingLevelProgress : public IGameProgressController,
                               public ILevelProgressController,
                               public ILeagueProgressController {
 public:
  // The game flow's calls.
  void StartLevel(int level) override {
    ++startLevelCalls;
    lastStartedLevel = level;
    levelScore = 0;
  }
  void RegisterDefeat() override {
    ++defeats;
    totalScore = 0;  // a defeat loses the run's score
  }
  void RegisterCompleteLevel() override {
    ++completedLevels;
    ++currentLevel;
  }
  ILevelProgressController& levelProgress() override { return *this; }
  ILeagueProgressController& leagueProgress() override { return *this; }

  // Level progress.
  void GoToNextLevel() override { ++currentLevel; }
  void StartLevel() override {}
  bool HasBestScore() const override { return false; }
  void SetCurrentLevel(int level) override { currentLevel = level; }
  void AddScore(int score) override {
    ++addScoreCalls;
    levelScore += score;
    totalScore += score;
  }
  int GetScore() const override { return totalScore; }
  void ProcessDefeat() override {}
  int GetBestScore() const override { return 0; }
  int GetCurrentLevel() const override { return currentLevel; }

  // League progress: fixed for the scene's life.
  float GetCurrentLeagueProgress01() const override { return 0.0f; }
  int GetCurrentLeagueProgress() const override { return 0; }
  int GetNextLeagueRequireProgress() const override { return 0; }
  int GetTotalProgress() const override { return totalProgress; }
  int GetCurrentLeagueId() const override { return league; }
  int GetNextLeagueId() const override { return league > 1 ? league - 1 : 0; }
  void RegisterLose() override {}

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
