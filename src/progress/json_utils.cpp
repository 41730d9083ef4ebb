#include "src/progress/json_utils.h"

#include <limits>

namespace game {
namespace {

bool Fail(std::string* error, const std::string& why) {
  if (error != nullptr) *error = why;
  return false;
}

bool ToInt(const nlohmann::json& value, int& out) {
  if (value.is_number_unsigned()) {
    auto v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (value.is_number_integer()) {
    auto v = value.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
  }
  return false;
}

}  // namespace

bool JsonUtils::Parse(const std::string& json, nlohmann::json& out, std::string* error) {
  try {
    out = nlohmann::json::parse(json);
  } catch (const nlohmann::json::exception& e) {
    return Fail(error, e.what());
  }
  if (!out.is_object()) return Fail(error, "The text is a JSON " + std::string(out.type_name()) + ", not an object.");
  return true;
}

bool JsonUtils::ReadInt(const nlohmann::json& object, const char* name, int& out, std::string* error) {
  auto it = object.find(name);
  if (it == object.end()) return true;
  if (!ToInt(*it, out)) return Fail(error, std::string("Member ") + name + " is not a 32-bit integer.");
  return true;
}

bool JsonUtils::ReadBool(const nlohmann::json& object, const char* name, bool& out, std::string* error) {
  auto it = object.find(name);
  if (it == object.end()) return true;
  if (it->is_boolean()) {
    out = it->get<bool>();
    return true;
  }
  // The general boolean conversion also takes a number: anything but zero is true.
  int number = 0;
  if (ToInt(*it, number)) {
    out = number != 0;
    return true;
  }
  return Fail(error, std::string("Member ") + name + " is not a boolean.");
}

bool JsonUtils::ReadIntList(const nlohmann::json& object, const char* name, std::optional<std::vector<int>>& out,
                            std::string* error) {
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_array()) return Fail(error, std::string("Member ") + name + " is not an array.");
  std::vector<int> values;
  values.reserve(it->size());
  for (const auto& item : *it) {
    int v = 0;
    if (!ToInt(item, v)) return Fail(error, std::string("Member ") + name + " holds an item that is not a 32-bit integer.");
    values.push_back(v);
  }
  out = std::move(values);
  return true;
}

}  // namespace game
