#pragma once
// Won levels add points, lost ones take one away; a full league promotes and gives its
// rewards once for ever, an emptied one drops back. Only the point total and the rewarded
// leagues are stored: the per-league state is rebuilt from them at every start.
#include <functional>
#include <map>
#include <memory>

#include "src/progress/game_progress_bit.h"
#include "src/progress/i_bit_module.h"
#include "src/progress/i_league_progress_controller.h"
#include "src/progress/i_rewards_module.h"
#include "src/progress/league_data.h"

namespace game {

class LeagueProgressController : public ILeagueProgressController {
 public:
  // Composed after the world and rewards modules: rebuilding may apply rewards.
  LeagueProgressController(IBitModule& bitModule, IRewardsModule& rewardsModule);

  float GetCurrentLeagueProgress01() const override;
  int GetCurrentLeagueProgress() const override { return _currentLeague->currentProgress; }
  int GetNextLeagueRequireProgress() const override { return _currentLeague->nextProgress(); }
  int GetTotalProgress() const override { return _bit->totalProgress; }
  int GetCurrentLeagueId() const override { return _currentLeague->id(); }
  int GetNextLeagueId() const override;
  void RegisterCompleteLevel() override;
  void RegisterLose() override;

  bool TryLeagueUp();
  void ApplyLeagueRewards(LeagueData& league);
  std::shared_ptr<LeagueData> GetNextLeague(const LeagueData& league) const;
  std::shared_ptr<LeagueData> GetPrevLeague(const LeagueData& league) const;

  const std::vector<int>& appliedLeagues() const { return _bit->appliedLeagues; }

 private:
  void RebuildLeagues();
  std::shared_ptr<LeagueData> Find(int id) const;

  IRewardsModule& _rewardsModule;
  std::shared_ptr<GameProgressBit> _bit;
  IBitModule& _bitModule;
  // Largest id first, the order the table is walked in.
  std::map<int, std::shared_ptr<LeagueData>, std::greater<int>> _leagues;
  std::shared_ptr<LeagueData> _currentLeague;
};

}  // namespace game
