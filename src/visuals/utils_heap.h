#pragma once
// Small helpers the windows and the procedure runner share. The colour ones are the
// ColorController's; these names forward to them.
#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "src/core/guid.h"
#include "src/level/game_direction.h"
#include "src/visuals/color_controller.h"

namespace game {

struct UtilsHeap {
  static void ApplyColors(const std::vector<engine::Image*>& images, const engine::Color& color) {
    ColorController::ApplyColors(images, color);
  }
  static void ApplyColors(const std::vector<engine::TextLabel*>& labels, const engine::Color& color) {
    ColorController::ApplyColors(labels, color);
  }
  static engine::Color ApplyColorTint(const engine::Color& startColor, float tint) {
    return ColorController::ApplyColorTint(startColor, tint);
  }
  // Keeps the image's red, green and blue.
  static void ApplyAlpha(engine::Image* image, float alpha) {
    if (image != nullptr) image->SetAlpha(alpha);
  }
  static GameDirection GetOpposite(GameDirection direction) { return Opposite(direction); }

  // The items' texts with `separator` between them (none after the last).
  template <class T>
  static std::string ListToString(const std::vector<T>& list, const std::string& separator) {
    std::ostringstream out;
    for (size_t i = 0; i < list.size(); ++i) {
      if (i > 0) out << separator;
      out << list[i];
    }
    return out.str();
  }
  static std::string StringListToString(const std::vector<std::string>& list, const std::string& separator) {
    return ListToString(list, separator);
  }

  // The value of the first key (in map order) equal to `key` ignoring the case of ASCII letters
  // (the keys are language and asset names); false and a default `result` when none is.
  template <class T>
  static bool TryGetValueIgnoreCase(const std::map<std::string, T>& map, const std::string& key, T& result) {
    for (const auto& [name, value] : map) {
      if (EqualsIgnoreCase(name, key)) {
        result = value;
        return true;
      }
    }
    result = T{};
    return false;
  }

  static std::string GetNewGuidString() { return Guid::NewGuid(); }

 private:
  // Letter case of ASCII only, the same on every device whatever its locale.
  static bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
      if (x != y && (x >= 0x80 || y >= 0x80 || std::tolower(x) != std::tolower(y))) return false;
    }
    return true;
  }
};

}  // namespace game
