/*
 * Interns strings in a process-wide map, so equal names share one stored string and its address.
 */
#include "engine/core/name_table.h"

#include <memory>
#include <unordered_map>

namespace engine {

const std::string& NameTable::Intern(std::string_view name) {
  static const std::string empty;
  if (name.empty()) return empty;
  // Keys view the stored strings, whose characters never move.
  static auto* table = new std::unordered_map<std::string_view, std::unique_ptr<const std::string>>();
  auto it = table->find(name);
  if (it != table->end()) return *it->second;
  auto stored = std::make_unique<const std::string>(name);
  // Taken before the move below leaves `stored` null; the string itself stays where it is.
  const std::string& ref = *stored;
  table->emplace(std::string_view(ref), std::move(stored));
  return ref;
}

}  // namespace engine
