#pragma once
// The rewards applied during the completed level, in application order (often none).
#include "src/progress/i_rewards_module.h"
#include "src/ui/window_context.h"

namespace game {

class RewardsWindowContext : public WindowContext {
 public:
  RewardList appliedRewards;
};

}  // namespace game
