#pragma once
// The interface language the player chose.
#include <optional>

#include "src/progress/language.h"
#include "src/progress/save_bit.h"

namespace game {

class LocalizationBit : public SaveBit {
 public:
  LocalizationBit() : SaveBit("LocalizationBit") {}

  Language currentLanguage = Language::Russian;

  void Load() override;
  // Russian on a Russian device, English everywhere else.
  void InitDefault() override;
  nlohmann::ordered_json ToJsonObject() const override;
  static std::optional<LocalizationBit> FromJsonObject(const nlohmann::json& json, std::string* error);
};

}  // namespace game
