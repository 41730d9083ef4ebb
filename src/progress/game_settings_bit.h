#pragma once
// The player's stored settings: whether the game vibrates.
#include <optional>

#include "src/progress/save_bit.h"

namespace game {

class GameSettingsBit : public SaveBit {
 public:
  GameSettingsBit() : SaveBit("GameSettingsBit") {}

  bool hasVibration = false;

  void Load() override;
  void InitDefault() override { hasVibration = true; }
  nlohmann::ordered_json ToJsonObject() const override;
  static std::optional<GameSettingsBit> FromJsonObject(const nlohmann::json& json, std::string* error);
};

}  // namespace game
