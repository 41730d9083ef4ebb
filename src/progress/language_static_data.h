#pragma once
// The texts of one interface language.
#include <string>
#include <utility>
#include <vector>

#include "src/progress/language.h"
#include "src/progress/static_data.h"

namespace game {

struct LanguageKeyValue {
  LanguageKeyValue() = default;
  LanguageKeyValue(std::string key, std::string text) : key(std::move(key)), text(std::move(text)) {}
  std::string key;
  std::string text;
};

namespace SO {
// The serialised text list of a language asset (not the localisation service).
struct Localization {
  std::vector<LanguageKeyValue> items;
};
}  // namespace SO

class LanguageStaticData : public StaticData {
 public:
  Language language = Language::Russian;
  SO::Localization localizations;
};

}  // namespace game
