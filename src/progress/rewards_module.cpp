/*
 * Applies rewards, keeps those applied in order, and turns world ids into rewards that lead back
 * to UnlockWorld.
 */
#include "src/progress/rewards_module.h"

#include "src/progress/world_reward_data.h"

namespace game {

void RewardsModule::ApplyReward(const std::shared_ptr<RewardData>& rewardData) {
  if (!rewardData) return;
  rewardData->Apply();
  _appliedRewards->push_back(rewardData);
}

RewardList RewardsModule::GenerateWorldRewards(ERewardSource rewardSource, const std::vector<int>& worldIds) {
  RewardList rewards;
  for (int id : worldIds) {
    // The callback holds this module's address, so it must not run after the module is gone.
    rewards.push_back(std::make_shared<WorldRewardData>(rewardSource, id, [this](int world) { UnlockWorld(world); }));
  }
  return rewards;
}

}  // namespace game
