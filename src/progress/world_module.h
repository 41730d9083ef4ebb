#pragma once
// The world list with ownership and selection, stored in WorldsBit; applies the chosen world
// to the scene through the world visual controller.
#include <memory>
#include <vector>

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
  bool HasUnseenWorlds() const override { return !_bit->unseenWorlds.empty(); }
  void SetWorldsSeen() override;
  void ApplyWorld(const std::shared_ptr<WorldData>& data) override;
  const std::vector<std::shared_ptr<WorldData>>& GetAllWorlds() const override { return _worldData; }
  void UnlockWorld(int worldId) override;
  void UnlockAllWorlds() override;
  void LockAllWorlds() override;

  // The world applied last, for readers without a reference to the module.
  static inline std::shared_ptr<WorldData> currentWorld;

 private:
  std::shared_ptr<WorldsBit> _bit;
  IBitModule& _bitModule;
  std::vector<std::shared_ptr<WorldData>> _worldData;
  IWorldVisualController* _worldVisualController;
};

}  // namespace game
