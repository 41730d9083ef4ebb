#pragma once
// League points earned minus points lost, and the leagues whose rewards were given.
#include <optional>
#include <vector>

#include "src/progress/save_bit.h"

namespace game {

class GameProgressBit : public SaveBit {
 public:
  GameProgressBit() : SaveBit("GameProgressBit") {}

  int totalProgress = 0;
  std::vector<int> appliedLeagues;

  void Load() override;
  void InitDefault() override;
  nlohmann::ordered_json ToJsonObject() const override;
  static std::optional<GameProgressBit> FromJsonObject(const nlohmann::json& json, std::string* error);
};

}  // namespace game
