/*
 * Joins level progress, league progress and statistics, so that one call from the game flow
 * reaches all that a result concerns. It keeps no progress of its own: the getters hand out the
 * very objects it was given.
 */
#pragma once
// The one entry point of the game flow: statistics first, then level progress, then leagues.
#include "src/progress/i_game_progress_controller.h"
#include "src/progress/i_statistic_handler.h"

namespace game {

class GameProgressController : public IGameProgressController {
 public:
  GameProgressController(ILevelProgressController& levelProgressController,
                         ILeagueProgressController& leagueProgressController, IStatisticHandler& statisticHandler)
      : _levelProgressController(levelProgressController),
        _leagueProgressController(leagueProgressController),
        _statisticHandler(statisticHandler) {}

  // Sends the caller's level, not GetCurrentLevel(), and changes no progress.
  void StartLevel(int level) override { _statisticHandler.SendLevelStart(level); }
  void RegisterDefeat() override;
  void RegisterCompleteLevel() override;
  ILevelProgressController& levelProgress() override { return _levelProgressController; }
  ILeagueProgressController& leagueProgress() override { return _leagueProgressController; }

 private:
  // Held by reference and not owned, so all three must outlive this controller.
  ILevelProgressController& _levelProgressController;
  ILeagueProgressController& _leagueProgressController;
  IStatisticHandler& _statisticHandler;
};

}  // namespace game
