#pragma once
// Compact JSON of records and the member rules for reading them back: a member that is
// missing keeps its fresh value, an unknown member is ignored, a member is read through the
// general integer or boolean conversion, and a value no conversion can read makes the whole
// text unreadable.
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

  // Parses an object; false and the parser's message otherwise.
  static bool Parse(std::string_view json, nlohmann::json& out, std::string* error);

  // True only for text the JSON library is sure to refuse, found in one pass without allocating:
  // the library would build a tree and an error message first (most fuzzing inputs, any broken
  // file). What it cannot judge cheaply (bytes above 0x7F, escapes of surrogates, a byte-order
  // mark, numbers too large, nesting deeper than 256) it leaves to the library.
  static bool SurelyMalformed(std::string_view text);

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
