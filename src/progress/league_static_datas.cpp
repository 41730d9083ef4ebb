/*
 * Fills the table from code instead of a file, clearing old rows first so that a second call
 * leaves 40 rows, not 80.
 */
#include "src/progress/league_static_datas.h"

namespace game {

void LeagueStaticDatas::InitByDefault() {
  leagues.clear();
  for (int id = 40; id >= 1; --id) {
    LeagueStaticData row;
    row.id = id;
    // League 40 costs 9 points, league 30 costs 12, league 10 costs 18.
    row.pointsToComplete = id <= 10 ? 18 : id <= 20 ? 15 : id <= 30 ? 12 : 9;
    switch (id) {
      case 39: row.unlockedLevelIds = {1}; break;
      case 32: row.unlockedLevelIds = {2}; break;
      case 21: row.unlockedLevelIds = {3}; break;
      case 11: row.unlockedLevelIds = {4}; break;
      case 1: row.unlockedLevelIds = {5}; break;
      default: break;
    }
    leagues.push_back(row);
  }
}

}  // namespace game
