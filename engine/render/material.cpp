/*
 * Property names become ids in one table shared by all materials, while each material keeps its
 * own colours as id and value pairs searched in order.
 */
#include "engine/render/material.h"

namespace engine {
namespace {
std::vector<std::string>& Names() {
  static std::vector<std::string> names{""};  // id 0 is "no property"
  return names;
}
}  // namespace

Material::Material(std::string name, std::string shader) : name_(std::move(name)), shader_(std::move(shader)) {}

int Material::PropertyId(std::string_view name) {
  auto& names = Names();
  // Skips slot 0, so an empty name gets an id of its own instead of matching "no property".
  for (size_t i = 1; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  // Ids are positions in the table, so names are only ever appended.
  names.emplace_back(name);
  return static_cast<int>(names.size() - 1);
}

const std::string& Material::PropertyName(int id) {
  const auto& names = Names();
  if (id <= 0 || static_cast<size_t>(id) >= names.size()) return names[0];
  return names[static_cast<size_t>(id)];
}

int Material::ColorId() {
  static const int id = PropertyId("_Color");
  return id;
}

const Color* Material::Find(int id) const {
  for (const auto& [key, value] : colors_) {
    if (key == id) return &value;
  }
  return nullptr;
}

void Material::SetColor(int id, const Color& color) {
  // Raised before the search, so overwriting and adding both count, even when the colour is the
  // same.
  ++version_;
  for (auto& [key, value] : colors_) {
    if (key == id) {
      value = color;
      return;
    }
  }
  colors_.emplace_back(id, color);
}

Color Material::GetColor(int id) const {
  const Color* found = Find(id);
  return found != nullptr ? *found : Color::Clear();
}

}  // namespace engine
