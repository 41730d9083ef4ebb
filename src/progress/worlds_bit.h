#pragma once
// Owned worlds, worlds granted but not yet seen in the shop, and the world in use. The two
// sets keep insertion order and never hold an id twice.
#include <optional>
#include <vector>

#include "src/progress/save_bit.h"

namespace game {

class WorldsBit : public SaveBit {
 public:
  WorldsBit() : SaveBit("WorldsBit") {}

  std::vector<int> unlockedWorlds;
  std::vector<int> unseenWorlds;
  int currentWorld = 0;

  static bool Contains(const std::vector<int>& set, int id);
  // False when the id was already there.
  static bool Add(std::vector<int>& set, int id);
  static void Remove(std::vector<int>& set, int id);

  void Load() override;
  void InitDefault() override;
  nlohmann::ordered_json ToJsonObject() const override;
  static std::optional<WorldsBit> FromJsonObject(const nlohmann::json& json, std::string* error);
};

}  // namespace game
