#pragma once
// The resource path of a class's object template ("Prefabs/Level/Wall"). Declared for a class
// through ClassAttributes (class_attributes.h).
#include <string_view>

namespace game {

struct TemplatePathAttribute {
  constexpr explicit TemplatePathAttribute(std::string_view resourcePath) : Path(resourcePath) {}
  std::string_view Path;
};

}  // namespace game
