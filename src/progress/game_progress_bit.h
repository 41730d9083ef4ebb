#pragma once
// League points earned minus points lost, and the leagues whose rewards were given.
#include <array>
#include <vector>

#include "src/progress/save_bit_of.h"

namespace game {

class GameProgressBit : public SaveBitOf<GameProgressBit> {
 public:
  GameProgressBit() : SaveBitOf("GameProgressBit") {}

  int totalProgress = 0;
  std::vector<int> appliedLeagues;

  // The persisted members, in file order.
  static constexpr auto Members() {
    using B = GameProgressBit;
    return std::array<SaveMember<B>, 2>{{{"totalProgress", &B::totalProgress}, {"appliedLeagues", &B::appliedLeagues}}};
  }

  void InitDefault() override;
};

}  // namespace game
