#pragma once
// The league table asset: leagues 40 (where everyone starts) down to 1 (the top).
#include <vector>

#include "src/progress/data_asset.h"
#include "src/progress/league_static_data.h"

namespace game {

class LeagueStaticDatas : public DataAsset {
 public:
  std::vector<LeagueStaticData> leagues;

  // The shipped table: 40 rows, 540 points in all, worlds 1..5 at leagues 39, 32, 21, 11, 1.
  void InitByDefault();
};

}  // namespace game
