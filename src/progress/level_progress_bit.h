#pragma once
// The level to play next, the running score and the best score.
#include <optional>

#include "src/progress/save_bit.h"

namespace game {

class LevelProgressBit : public SaveBit {
 public:
  LevelProgressBit() : SaveBit("LevelProgressBit") {}

  int currentLevel = 0;
  int currentScore = 0;
  int bestScore = 0;

  void Load() override;
  void InitDefault() override;
  nlohmann::ordered_json ToJsonObject() const override;
  static std::optional<LevelProgressBit> FromJsonObject(const nlohmann::json& json, std::string* error);
};

}  // namespace game
