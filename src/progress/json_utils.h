#pragma once
// Compact JSON of records and the member rules for reading them back: a member that is
// missing keeps its fresh value, an unknown member is ignored, a member is read through the
// general integer or boolean conversion, and a value no conversion can read makes the whole
// text unreadable.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

class JsonUtils {
 public:
  template <class T>
  static std::string ToJson(const T& target) {
    return target.ToJsonObject().dump();
  }

  // T provides `static std::optional<T> FromJsonObject(const nlohmann::json&, std::string*)`.
  // Nothing, with the parser's message in `error`, for a text that is not a JSON object of
  // T's shape.
  template <class T>
  static std::optional<T> JsonToObject(std::string_view json, std::string* error) {
    nlohmann::json parsed;
    if (!Parse(json, parsed, error)) return std::nullopt;
    return T::FromJsonObject(parsed, error);
  }

  // Deeper nesting than any file of ours holds is refused.
  static constexpr size_t kMaxDepth = 128;

  // Parses any JSON value; false and the parser's message otherwise.
  static bool ParseValue(std::string_view json, nlohmann::json& out, std::string* error);
  // Parses an object; false and the parser's message otherwise.
  static bool Parse(std::string_view json, nlohmann::json& out, std::string* error);

  // Member readers. Each leaves `out` alone when the member is missing and returns false,
  // saying why, when it is there but its conversion cannot read it. Integers take integral
  // numbers, numeric strings and booleans; booleans take numbers and "true"/"false".
  static bool ReadInt(const nlohmann::json& object, const char* name, int& out, std::string* error);
  static bool ReadBool(const nlohmann::json& object, const char* name, bool& out, std::string* error);
  // A missing or null member leaves `out` empty (an absent collection).
  static bool ReadIntList(const nlohmann::json& object, const char* name,
                          std::optional<std::vector<int>>& out, std::string* error);
};

}  // namespace game
