#pragma once
// Shows the worlds unlocked in the completed level one after the other, then closes and calls
// the opening's onClose. Without a world reward it closes at once.
#include <memory>

#include "engine/core/routine.h"
#include "src/progress/i_rewards_module.h"
#include "src/progress/i_world_module.h"
#include "src/ui/show_rewards_window_view.h"
#include "src/ui/window.h"

namespace game {

class ShowRewardsWindow : public Window<ShowRewardsWindowView> {
 public:
  explicit ShowRewardsWindow(IWorldModule& worldModule);

  void OnActive() override;
  void OnNextClicked();
  void OnApplyWorldClicked();
  void Close();
  void OnBackPressed() override;

  const std::shared_ptr<WorldData>& currentWorld() const { return _currentWorld; }

 private:
  static engine::Routine TryShowAppliedRewardsAndClose(ShowRewardsWindow* self, RewardList appliedRewards);

  IWorldModule& _worldModule;
  bool shouldGoNext = false;
  RewardList _appliedRewards;
  std::shared_ptr<WorldData> _currentWorld;
};

}  // namespace game
