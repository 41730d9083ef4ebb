#pragma once
// The world list with ownership and selection, stored in WorldsBit; applies the chosen world
// to the scene through the world visual controller.
#include <memory>
#include <vector>

#include "engine/core/reset_on_restart.h"
#include "src/progress/i_bit_module.h"
#include "src/progress/i_world_module.h"
#include "src/progress/i_world_visual_controller.h"
#include "src/progress/worlds_bit.h"

namespace game {

class WorldModule : public IWorldModule {
 public:
  // The static data must be loaded. `worldVisualController` may be null (no scene).
  WorldModule(IBitModule& bitModule, IWorldVisualController* worldVisualController);

  std::shared_ptr<WorldData> GetCurrentWorld() const override { return GetWorld(_bit->currentWorld); }
  std::shared_ptr<WorldData> GetWorld(int id) const override;
  // Only worlds of the static data count: an unknown id in the file names nothing to see.
  bool HasUnseenWorlds() const override;
  void SetWorldsSeen() override;
  void ApplyWorld(const std::shared_ptr<WorldData>& data) override;
  const std::vector<std::shared_ptr<WorldData>>& GetAllWorlds() const override { return _worldData; }
  void UnlockWorld(int worldId) override;
  void UnlockAllWorlds() override;
  void LockAllWorlds() override;

  // The world applied last, for readers without a reference to the module.
  static inline std::shared_ptr<WorldData> currentWorld;
  static inline const engine::ResetOnRestart resetOnRestart{[] { currentWorld.reset(); }};

 private:
  std::shared_ptr<WorldsBit> _bit;
  IBitModule& _bitModule;
  std::vector<std::shared_ptr<WorldData>> _worldData;
  IWorldVisualController* _worldVisualController;
};

}  // namespace game
