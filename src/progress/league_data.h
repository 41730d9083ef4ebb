#pragma once
// The live state of one league: its table row, the points held and its rewards.
#include <utility>

#include "src/progress/i_rewards_module.h"
#include "src/progress/league_static_data.h"

namespace game {

class LeagueData {
 public:
  LeagueData(LeagueStaticData staticData, RewardList rewards)
      : _staticData(std::move(staticData)), _rewards(std::move(rewards)) {}

  int currentProgress = 0;
  const RewardList& Rewards() const { return _rewards; }
  int nextProgress() const { return _staticData.pointsToComplete; }
  int id() const { return _staticData.id; }
  int GetPointsForNextLeague() const { return nextProgress() - currentProgress; }

 private:
  LeagueStaticData _staticData;
  RewardList _rewards;
};

}  // namespace game
