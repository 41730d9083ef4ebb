#pragma once
// The member rules of a save bit Bit, worked out from its list of members (save_member.h):
// Load takes the stored members or the defaults, the JSON holds the members in list order,
// and reading starts from a fresh Bit, so a member missing from the text keeps its fresh value.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/progress/file_utils.h"
#include "src/progress/json_utils.h"
#include "src/progress/save_bit.h"
#include "src/progress/save_member.h"

namespace game {

template <class Bit>
class SaveBitOf : public SaveBit {
 public:
  void Load() override {
    Bit& self = static_cast<Bit&>(*this);
    _keptCopy.clear();
    if (std::optional<Bit> stored = FileUtils::Load<Bit>(fileName(), &_keptCopy)) {
      for (const SaveMember<Bit>& member : Bit::Members()) {
        std::visit([&](auto field) { self.*field = (*stored).*field; }, member.field);
      }
    } else {
      InitDefault();
    }
  }

  nlohmann::ordered_json ToJsonObject() const override {
    const Bit& self = static_cast<const Bit&>(*this);
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const SaveMember<Bit>& member : Bit::Members()) {
      std::visit(
          [&](auto field) {
            if constexpr (std::is_same_v<decltype(field), Language Bit::*>) {
              json[member.name] = static_cast<int>(self.*field);
            } else {
              json[member.name] = self.*field;
            }
          },
          member.field);
    }
    return json;
  }

  // Nothing, saying why, when a member is there but cannot be read.
  static std::optional<Bit> FromJsonObject(const nlohmann::json& json, std::string* error) {
    Bit bit;
    for (const SaveMember<Bit>& member : Bit::Members()) {
      const auto read = [&](auto field) { return ReadMember(json, member, bit.*field, error); };
      if (!std::visit(read, member.field)) return std::nullopt;
    }
    return bit;
  }

 protected:
  explicit SaveBitOf(std::string_view className) : SaveBit(className) {}

 private:
  static bool ReadMember(const nlohmann::json& json, const SaveMember<Bit>& member, int& out, std::string* error) {
    return JsonUtils::ReadInt(json, member.name, out, error);
  }
  static bool ReadMember(const nlohmann::json& json, const SaveMember<Bit>& member, bool& out, std::string* error) {
    return JsonUtils::ReadBool(json, member.name, out, error);
  }
  // A number that names no language is not this bit's text.
  static bool ReadMember(const nlohmann::json& json, const SaveMember<Bit>& member, Language& out,
                         std::string* error) {
    int value = static_cast<int>(out);
    if (!JsonUtils::ReadInt(json, member.name, value, error)) return false;
    if (!IsKnownLanguage(value)) {
      if (error != nullptr) {
        *error = std::string("Member ") + member.name + " names no language: " + std::to_string(value) + ".";
      }
      return false;
    }
    out = static_cast<Language>(value);
    return true;
  }
  // A missing or null list keeps its fresh value.
  static bool ReadMember(const nlohmann::json& json, const SaveMember<Bit>& member, std::vector<int>& out,
                         std::string* error) {
    std::optional<std::vector<int>> values;
    if (!JsonUtils::ReadIntList(json, member.name, values, error)) return false;
    if (!values) return true;
    if (member.listKind == SaveListKind::List) {
      out = std::move(*values);
      return true;
    }
    out.clear();
    for (int v : *values) {
      if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    }
    return true;
  }
};

}  // namespace game
