#pragma once
// A localised text with every "%val%" replaced by a number.
#include <string>

#include "src/progress/localization.h"

namespace game {

inline std::string LocalizeWithValue(const std::string& key, int value) {
  std::string text = Localization::Localize(key);
  const std::string placeholder = "%val%";
  const std::string number = std::to_string(value);
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + number.size())) {
    text.replace(at, placeholder.size(), number);
  }
  return text;
}

}  // namespace game
