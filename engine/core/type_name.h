#pragma once
// Readable full class names ("game::Wall") for messages and type-keyed registries.
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

std::string TypeName(const std::type_info& type);
// The same for a registry's key.
std::string TypeName(std::type_index type);

template <class T>
const std::string& TypeName() {
  static const std::string name = TypeName(typeid(T));
  return name;
}

}  // namespace engine
