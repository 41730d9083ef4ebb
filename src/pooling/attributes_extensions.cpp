/*
 * Holds the run-time table of class attributes, from which entries are never erased, so a pointer
 * returned by Find stays valid even as more classes register.
 */
#include "src/pooling/attributes_extensions.h"

#include <typeindex>
#include <unordered_map>

namespace game {
namespace {

std::unordered_map<std::type_index, ClassAttributeSet>& Registry() {
  // Built on first use, so registrations that run during static initialisation find it ready, and
  // never deleted, so lookups still work during shutdown.
  static auto* registry = new std::unordered_map<std::type_index, ClassAttributeSet>();
  return *registry;
}

}  // namespace

void AttributesExtensions::Store(const std::type_info& type, ClassAttributeSet set) {
  Registry().insert_or_assign(std::type_index(type), std::move(set));
}

const ClassAttributeSet* AttributesExtensions::Find(const std::type_info& type) {
  auto it = Registry().find(std::type_index(type));
  return it == Registry().end() ? nullptr : &it->second;
}

std::string AttributesExtensions::NameOf(const std::type_info& type) {
  const ClassAttributeSet* set = Find(type);
  return set != nullptr ? set->name : engine::TypeName(type);
}

}  // namespace game
