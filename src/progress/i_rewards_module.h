#pragma once
// Rewards of the leagues, and those applied since the game flow last collected them.
#include <memory>
#include <vector>

#include "src/progress/reward_data.h"

namespace game {

using RewardList = std::vector<std::shared_ptr<RewardData>>;

class IRewardsModule {
 public:
  virtual ~IRewardsModule() = default;
  virtual void ApplyReward(const std::shared_ptr<RewardData>& rewardData) = 0;
  // The current list; a list taken before ClearAppliedRewards keeps its items.
  virtual std::shared_ptr<RewardList> GetAppliedRewards() const = 0;
  virtual RewardList GenerateWorldRewards(ERewardSource rewardSource, const std::vector<int>& worldIds) = 0;
  virtual void ClearAppliedRewards() = 0;
};

}  // namespace game
