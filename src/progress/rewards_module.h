/*
 * Links rewards to the world module: generated world rewards call UnlockWorld here, which passes
 * the id on, while applied rewards gather in a shared list.
 */
#pragma once
#include "src/progress/i_rewards_module.h"
#include "src/progress/i_world_module.h"

namespace game {

class RewardsModule : public IRewardsModule {
 public:
  explicit RewardsModule(IWorldModule& worldModule) : _worldModule(worldModule) {}

  void ApplyReward(const std::shared_ptr<RewardData>& rewardData) override;
  std::shared_ptr<RewardList> GetAppliedRewards() const override { return _appliedRewards; }
  RewardList GenerateWorldRewards(ERewardSource rewardSource, const std::vector<int>& worldIds) override;
  // A new list instead of emptying the old one: whoever already holds the result of
  // GetAppliedRewards keeps its contents.
  void ClearAppliedRewards() override { _appliedRewards = std::make_shared<RewardList>(); }

  void UnlockWorld(int worldID) { _worldModule.UnlockWorld(worldID); }

 private:
  std::shared_ptr<RewardList> _appliedRewards = std::make_shared<RewardList>();
  IWorldModule& _worldModule;
};

}  // namespace game
