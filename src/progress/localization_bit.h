#pragma once
// The interface language the player chose.
#include <array>

#include "src/progress/language.h"
#include "src/progress/save_bit_of.h"

namespace game {

class LocalizationBit : public SaveBitOf<LocalizationBit> {
 public:
  LocalizationBit() : SaveBitOf("LocalizationBit") {}

  Language currentLanguage = Language::Russian;

  // The persisted members, in file order; the language is written as its number.
  static constexpr auto Members() {
    return std::array<SaveMember<LocalizationBit>, 1>{{{"currentLanguage", &LocalizationBit::currentLanguage}}};
  }

  // Russian on a Russian device, English everywhere else.
  void InitDefault() override;
};

}  // namespace game
