#pragma once
// One row of the league table.
#include <vector>

namespace game {

struct LeagueStaticData {
  int id = 0;
  int pointsToComplete = 0;
  // The worlds granted when the player reaches this league.
  std::vector<int> unlockedLevelIds;
};

}  // namespace game
