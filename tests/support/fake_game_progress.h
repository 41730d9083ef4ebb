#pragma once
// Stands in for the game, level and league progress in one: it counts the score a run adds,
// answers from settable values and counts the game flow's calls. It allocates nothing while a
// level runs (the level's scores are kept in room reserved up front).
#include <vector>

#include "src/progress/i_game_progress_controller.h"
#include "src/progress/i_league_progress_controller.h"
#include "src/progress/i_level_progress_controller.h"

namespace testing_support {

class FakeGameProgress : public game::IGameProgressController,
                         public game::ILevelProgressController,
                         public game::ILeagueProgressController {
 public:
  FakeGameProgress() { levelScores.reserve(512); }

  // The game flow's calls.
  void StartLevel(int level) override {
    ++startLevelCalls;
    lastStartedLevel = level;
    levelScore = 0;
    levelScores.clear();
  }
  void RegisterDefeat() override {
    ++defeats;
    totalScore = 0;  // a defeat loses the run's score
  }
  // Also the league's call: one completed level counts once.
  void RegisterCompleteLevel() override {
    ++completedLevels;
    ++currentLevel;
  }
  game::ILevelProgressController& levelProgress() override { return *this; }
  game::ILeagueProgressController& leagueProgress() override { return *this; }

  // Level progress.
  void GoToNextLevel() override { ++currentLevel; }
  void StartLevel() override {}
  bool HasBestScore() const override { return hasBestScore; }
  void SetCurrentLevel(int level) override { currentLevel = level; }
  void AddScore(int score) override {
    ++addScoreCalls;
    levelScore += score;
    totalScore += score;
    levelScores.push_back(score);
  }
  int GetScore() const override { return totalScore; }
  void ProcessDefeat() override {}
  int GetBestScore() const override { return bestScore; }
  int GetCurrentLevel() const override { return currentLevel; }

  // League progress.
  float GetCurrentLeagueProgress01() const override { return leagueProgress01; }
  int GetCurrentLeagueProgress() const override { return 0; }
  int GetNextLeagueRequireProgress() const override { return 1; }
  int GetTotalProgress() const override { return totalProgress; }
  int GetCurrentLeagueId() const override { return league; }
  int GetNextLeagueId() const override { return league > 1 ? league - 1 : 0; }
  void RegisterLose() override {}

  void SetLeague(int id, float progress01) {
    league = id;
    leagueProgress01 = progress01;
  }

  int league = 40;
  float leagueProgress01 = 0.0f;
  int totalProgress = 0;
  int currentLevel = 1;
  int bestScore = 0;
  bool hasBestScore = false;

  int addScoreCalls = 0;
  int levelScore = 0;
  int totalScore = 0;
  // Every score added since the level started, in order.
  std::vector<int> levelScores;
  int startLevelCalls = 0;
  int lastStartedLevel = 0;
  int completedLevels = 0;
  int defeats = 0;
};

}  // namespace testing_support
