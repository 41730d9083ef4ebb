#pragma once
// Object names are kept once per distinct text: copies of a template share their names, so
// making one allocates no string. The table only grows; names are few and reused.
#include <string>
#include <string_view>

namespace engine {

class NameTable {
 public:
  // The one stored copy of `name`; it lives as long as the process.
  static const std::string& Intern(std::string_view name);
};

}  // namespace engine
