#pragma once
// A reward that grants one world through its applier.
#include <functional>

#include "src/core/delegates_extensions.h"
#include "src/progress/reward_data.h"

namespace game {

class WorldRewardData : public RewardData {
 public:
  WorldRewardData(ERewardSource rewardSource, int worldId, std::function<void(int)> applier)
      : RewardData(rewardSource), _worldId(worldId), _applier(std::move(applier)) {}

  int GetWorldId() const { return _worldId; }
  void Apply() override { SafeInvoke(_applier, _worldId); }

 private:
  int _worldId;
  std::function<void(int)> _applier;
};

}  // namespace game
