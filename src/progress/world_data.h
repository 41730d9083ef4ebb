#pragma once
// The live state of one world: owned, in use, and its static data.
#include <memory>

#include "src/progress/world_static_data.h"

namespace game {

class WorldData {
 public:
  WorldData(std::shared_ptr<const WorldStaticData> staticWorldData, bool available, bool selected)
      : isAvailable(available), isSelected(selected), staticData(std::move(staticWorldData)) {}

  bool isAvailable = false;
  bool isSelected = false;
  std::shared_ptr<const WorldStaticData> staticData;

  int ID() const { return staticData->id; }
};

// Earliest granted first: a larger unlock league comes first (leagues count down); equal
// leagues compare equal.
struct UnlockLeagueBasedComparer {
  bool operator()(const std::shared_ptr<WorldData>& x, const std::shared_ptr<WorldData>& y) const {
    if (!x || !y) return false;
    return x->staticData->unlockLeague > y->staticData->unlockLeague;
  }
};

}  // namespace game
