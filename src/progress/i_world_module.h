#pragma once
// The worlds the player owns and the one in use.
#include <memory>
#include <vector>

#include "src/progress/world_data.h"

namespace game {

class IWorldModule {
 public:
  virtual ~IWorldModule() = default;
  // Nullptr when no world has the stored id.
  virtual std::shared_ptr<WorldData> GetCurrentWorld() const = 0;
  virtual std::shared_ptr<WorldData> GetWorld(int id) const = 0;
  virtual bool HasUnseenWorlds() const = 0;
  virtual void SetWorldsSeen() = 0;
  // Ignored for a world the player does not own.
  virtual void ApplyWorld(const std::shared_ptr<WorldData>& data) = 0;
  // Sorted by unlock league; callers only read it.
  virtual const std::vector<std::shared_ptr<WorldData>>& GetAllWorlds() const = 0;
  virtual void UnlockWorld(int worldId) = 0;
  virtual void UnlockAllWorlds() = 0;
  virtual void LockAllWorlds() = 0;
};

}  // namespace game
