#pragma once
// Owned worlds, worlds granted but not yet seen in the shop, and the world in use. The two
// sets keep insertion order and never hold an id twice. A file without the owned set still
// owns the start world.
#include <array>
#include <vector>

#include "src/core/main_constants.h"
#include "src/progress/save_bit_of.h"

namespace game {

class WorldsBit : public SaveBitOf<WorldsBit> {
 public:
  WorldsBit() : SaveBitOf("WorldsBit") {}

  std::vector<int> unlockedWorlds{MainConstants::StartAvailableWorldId};
  std::vector<int> unseenWorlds;
  int currentWorld = 0;

  // The persisted members, in file order.
  static constexpr auto Members() {
    using B = WorldsBit;
    return std::array<SaveMember<B>, 3>{{{"unlockedWorlds", &B::unlockedWorlds, SaveListKind::Set},
                                         {"unseenWorlds", &B::unseenWorlds, SaveListKind::Set},
                                         {"currentWorld", &B::currentWorld}}};
  }

  static bool Contains(const std::vector<int>& set, int id);
  // False when the id was already there.
  static bool Add(std::vector<int>& set, int id);
  static void Remove(std::vector<int>& set, int id);

  void InitDefault() override;
};

}  // namespace game
