#pragma once
// The level to play next, the running score and the best score.

#include <array>

#include "src/progress/save_bit_of.h"

namespace game {

class LevelProgressBit : public SaveBitOf<LevelProgressBit> {
 public:
  LevelProgressBit() : SaveBitOf("LevelProgressBit") {}

  int currentLevel = 0;
  int currentScore = 0;
  int bestScore = 0;

  // The persisted members, in file order.
  static constexpr auto Members() {
    using B = LevelProgressBit;
    return std::array<SaveMember<B>, 3>{
        {{"currentLevel", &B::currentLevel}, {"currentScore", &B::currentScore}, {"bestScore", &B::bestScore}}};
  }

  void InitDefault() override;
};

}  // namespace game
