#pragma once
// The player's stored settings: whether the game vibrates.

#include <array>

#include "src/progress/save_bit_of.h"

namespace game {

class GameSettingsBit : public SaveBitOf<GameSettingsBit> {
 public:
  GameSettingsBit() : SaveBitOf("GameSettingsBit") {}

  bool hasVibration = false;

  // The persisted members, in file order.
  static constexpr auto Members() {
    return std::array<SaveMember<GameSettingsBit>, 1>{{{"hasVibration", &GameSettingsBit::hasVibration}}};
  }

  void InitDefault() override { hasVibration = true; }
};

}  // namespace game
