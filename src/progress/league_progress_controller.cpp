#include "src/progress/league_progress_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "src/core/main_constants.h"
#include "src/core/saturating_add.h"
#include "src/progress/asset_manager.h"
#include "src/progress/league_static_datas.h"

namespace game {
namespace {

bool Holds(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

LeagueProgressController::LeagueProgressController(IBitModule& bitModule, IRewardsModule& rewardsModule)
    : _rewardsModule(rewardsModule), _bit(std::make_shared<GameProgressBit>()), _bitModule(bitModule) {
  _bit->Load();
  // Points never fall below 0 in play; a file holding fewer would keep the player in league
  // 40 for as many wins.
  _bit->totalProgress = std::max(0, _bit->totalProgress);
  _bitModule.AddBit(_bit);
  RebuildLeagues();
}

void LeagueProgressController::RebuildLeagues() {
  std::vector<LeagueStaticData> rows;
  if (auto table = AssetManager::GetStaticData<LeagueStaticDatas>()) {
    rows = table->leagues;
  } else {
    engine::Log::Error("There is no league table in the static data; the default table is used.");
    LeagueStaticDatas fallback;
    fallback.InitByDefault();
    rows = fallback.leagues;
  }
  // Highest id first, the order in which points are filled in. Stability makes the first of two
  // rows with one id the one that is kept.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.id > b.id; });

  int remaining = _bit->totalProgress;
  for (const LeagueStaticData& row : rows) {
    if (_leagues.contains(row.id)) {
      engine::Log::Error("LeagueData with id = " + std::to_string(row.id) + " already exists!");
      continue;
    }
    auto league = std::make_shared<LeagueData>(row, _rewardsModule.GenerateWorldRewards(ERewardSource::League,
                                                                                        row.unlockedLevelIds));
    // With leagues of 10 points each and a total of 25, the first two get 10 and the third gets 5;
    // those after them stay at 0 and give no rewards here.
    if (remaining >= 1) {
      const int a = std::min(remaining, league->nextProgress());
      league->currentProgress = a;
      remaining -= a;
      // Rewards reached before are given again only if their record was lost.
      if (!Holds(_bit->appliedLeagues, league->id())) {
        _bit->appliedLeagues.push_back(league->id());
        for (const auto& reward : league->Rewards()) _rewardsModule.ApplyReward(reward);
      }
    }
    _leagues[row.id] = league;
  }

  for (const auto& [id, league] : _leagues) {
    if (league->currentProgress < league->nextProgress()) {
      _currentLeague = league;
      break;
    }
  }
  // Reached when all leagues are full, or when there are none.
  if (!_currentLeague) _currentLeague = Find(1);
  // A table without league 1 still needs a league to stand in.
  if (!_currentLeague && !_leagues.empty()) _currentLeague = std::prev(_leagues.end())->second;
  if (!_currentLeague) {
    engine::Log::Error("The league table is empty; a single league of 18 points stands in.");
    LeagueStaticData top;
    top.id = 1;
    top.pointsToComplete = 18;
    _currentLeague = std::make_shared<LeagueData>(top, RewardList{});
    _leagues[1] = _currentLeague;
  }
}

std::shared_ptr<LeagueData> LeagueProgressController::Find(int id) const {
  auto it = _leagues.find(id);
  return it != _leagues.end() ? it->second : nullptr;
}

float LeagueProgressController::GetCurrentLeagueProgress01() const {
  // Without the casts, integer division would give 0 for a league not yet full.
  return static_cast<float>(_currentLeague->currentProgress) / static_cast<float>(_currentLeague->nextProgress());
}

int LeagueProgressController::GetNextLeagueId() const { return std::max(0, _currentLeague->id() - 1); }

void LeagueProgressController::RegisterCompleteLevel() {
  int step = MainConstants::IncreaseLeagueProgressStep;
  _bit->totalProgress = SaturatingAdd(_bit->totalProgress, step);
  // The write comes a frame later, so it includes what the loop below adds to appliedLeagues.
  _bitModule.RegisterChangeBit(_bit);
  while (step > 0) {
    // At 8 of 10 points with a step of 3, a = 2 fills the league, TryLeagueUp moves on, and the
    // last point goes to the next league. In a full top league a is 0, and the break is what ends
    // the loop.
    const int a = std::min(step, _currentLeague->GetPointsForNextLeague());
    _currentLeague->currentProgress += a;
    if (_currentLeague->currentProgress >= _currentLeague->nextProgress() && !TryLeagueUp()) break;
    step -= a;
  }
}

bool LeagueProgressController::TryLeagueUp() {
  std::shared_ptr<LeagueData> next = GetNextLeague(*_currentLeague);
  if (!next) return false;
  _currentLeague = next;
  ApplyLeagueRewards(*next);
  return true;
}

void LeagueProgressController::ApplyLeagueRewards(LeagueData& league) {
  // A league regained after a fall is already listed, so its rewards are not given twice.
  if (Holds(_bit->appliedLeagues, league.id())) return;
  _bit->appliedLeagues.push_back(league.id());
  for (const auto& reward : league.Rewards()) _rewardsModule.ApplyReward(reward);
  _bitModule.RegisterChangeBit(_bit);
}

void LeagueProgressController::RegisterLose() {
  int step = MainConstants::DecreaseLeagueProgressStep;
  _bit->totalProgress = std::max(0, SaturatingAdd(_bit->totalProgress, -step));
  _bitModule.RegisterChangeBit(_bit);
  while (step > 0) {
    // Holding 1 point with a step of 3, a = 1 empties the league and the other 2 come off the
    // previous one. Landing exactly on 0 also falls back; if that league is full, the next win
    // steps up from it with a = 0.
    const int a = std::min(step, _currentLeague->currentProgress);
    _currentLeague->currentProgress -= a;
    if (_currentLeague->currentProgress <= 0) {
      std::shared_ptr<LeagueData> previous = GetPrevLeague(*_currentLeague);
      if (!previous) break;
      _currentLeague = previous;
    }
    step -= a;
  }
}

std::shared_ptr<LeagueData> LeagueProgressController::GetNextLeague(const LeagueData& league) const {
  return Find(league.id() - 1);
}

std::shared_ptr<LeagueData> LeagueProgressController::GetPrevLeague(const LeagueData& league) const {
  return Find(league.id() + 1);
}

}  // namespace game
