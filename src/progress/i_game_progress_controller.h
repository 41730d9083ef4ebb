#pragma once
// What the game flow calls at the three moments of a level's life.
#include "src/progress/i_league_progress_controller.h"
#include "src/progress/i_level_progress_controller.h"

namespace game {

class IGameProgressController {
 public:
  virtual ~IGameProgressController() = default;
  virtual void StartLevel(int level) = 0;
  virtual void RegisterDefeat() = 0;
  virtual void RegisterCompleteLevel() = 0;
  virtual ILevelProgressController& levelProgress() = 0;
  virtual ILeagueProgressController& leagueProgress() = 0;
};

}  // namespace game
