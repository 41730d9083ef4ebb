#include "src/progress/json_utils.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {
namespace {

bool Fail(std::string* error, const std::string& why) {
  if (error != nullptr) *error = why;
  return false;
}

bool InIntRange(int64_t v) { return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max(); }

std::string_view Trimmed(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

// A decimal integer with an optional sign, spaces around it allowed.
bool ParseInt(std::string_view text, int& out) {
  text = Trimmed(text);
  // from_chars takes a minus but no plus, so one plus is dropped here. "+-5" keeps its plus and
  // fails, "++5" loses one and fails on the second, and a lone "+" fails as it stands.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Requiring the whole text to be used refuses "7x" and "7.0"; an empty text already fails in
  // from_chars.
  if (ec != std::errc() || end != text.data() + text.size() || !InIntRange(v)) return false;
  out = static_cast<int>(v);
  return true;
}

// Only `a` is lowered, so `b` must already be in lower case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  return true;
}

// The general integer conversion: integral numbers (7 or 7.0), numeric strings ("7") and
// booleans (1 and 0), within the int range.
bool ToInt(const nlohmann::json& value, int& out) {
  if (value.is_boolean()) {
    out = value.get<bool>() ? 1 : 0;
    return true;
  }
  // Checked before is_number_integer, which is true for unsigned values too: 18446744073709551615
  // read as int64_t would turn into -1 and pass the range check.
  if (value.is_number_unsigned()) {
    auto v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (value.is_number_integer()) {
    auto v = value.get<int64_t>();
    if (!InIntRange(v)) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (value.is_number_float()) {
    const double v = value.get<double>();
    // The range is checked before the cast, since casting a double that does not fit an int is
    // undefined. 7.5 fails the trunc test.
    if (!std::isfinite(v) || v != std::trunc(v) || v < std::numeric_limits<int>::min() ||
        v > std::numeric_limits<int>::max()) {
      return false;
    }
    out = static_cast<int>(v);
    return true;
  }
  if (value.is_string()) return ParseInt(value.get_ref<const std::string&>(), out);
  return false;
}

// The general boolean conversion: booleans, numbers (anything but zero is true) and the
// strings "true" and "false" in any case.
bool ToBool(const nlohmann::json& value, bool& out) {
  if (value.is_boolean()) {
    out = value.get<bool>();
    return true;
  }
  if (value.is_number()) {
    out = value.get<double>() != 0.0;
    return true;
  }
  if (value.is_string()) {
    const std::string_view text = Trimmed(value.get_ref<const std::string&>());
    const bool isTrue = EqualsIgnoringCase(text, "true");
    if (isTrue || EqualsIgnoringCase(text, "false")) {
      out = isTrue;
      return true;
    }
  }
  return false;
}

// Builds the tree through the library's public reading interface: a parse error's message is
// kept for the caller instead of thrown, as a broken file is an outcome every reader handles,
// and nesting stops at JsonUtils::kMaxDepth, so that no reader of the tree recurses deep
// enough to overflow the stack.
class TreeReader final : public nlohmann::json::json_sax_t {
 public:
  TreeReader(nlohmann::json& root, std::string* error) : root_(root), error_(error) {}

  bool null() override { return Add(nullptr); }
  bool boolean(bool value) override { return Add(value); }
  bool number_integer(number_integer_t value) override { return Add(value); }
  bool number_unsigned(number_unsigned_t value) override { return Add(value); }
  bool number_float(number_float_t value, const string_t&) override { return Add(value); }
  bool string(string_t& value) override { return Add(std::move(value)); }
  bool binary(binary_t& value) override { return Add(nlohmann::json::binary(std::move(value))); }
  bool start_object(std::size_t) override { return Open(nlohmann::json::object()); }
  bool key(string_t& name) override {
    key_ = std::move(name);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(nlohmann::json::array()); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) override {
    return Fail(error_, e.what());
  }

 private:
  bool Add(nlohmann::json&& value) {
    Put(std::move(value));
    return true;
  }
  // Where the value goes: the root, the end of the open array, or the open object's member.
  nlohmann::json* Put(nlohmann::json&& value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    nlohmann::json& container = *open_.back();
    if (container.is_array()) {
      container.push_back(std::move(value));
      return &container.back();
    }
    nlohmann::json& member = container[key_];
    member = std::move(value);
    return &member;
  }
  // The open containers' elements never move: only the innermost one grows.
  bool Open(nlohmann::json&& container) {
    if (open_.size() == JsonUtils::kMaxDepth) {
      return Fail(error_, "The text nests deeper than " + std::to_string(JsonUtils::kMaxDepth) + " levels.");
    }
    open_.push_back(Put(std::move(container)));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  nlohmann::json& root_;
  std::string* error_;
  std::vector<nlohmann::json*> open_;
  std::string key_;
};

}  // namespace

bool JsonUtils::ParseValue(std::string_view json, nlohmann::json& out, std::string* error) {
  TreeReader reader(out, error);
  return nlohmann::json::sax_parse(json.data(), json.data() + json.size(), &reader);
}

bool JsonUtils::Parse(std::string_view json, nlohmann::json& out, std::string* error) {
  if (!ParseValue(json, out, error)) return false;
  if (!out.is_object()) return Fail(error, "The text is a JSON " + std::string(out.type_name()) + ", not an object.");
  return true;
}

bool JsonUtils::ReadInt(const nlohmann::json& object, const char* name, int& out, std::string* error) {
  auto it = object.find(name);
  if (it == object.end()) return true;
  // A null member fails here, unlike in ReadIntList.
  if (!ToInt(*it, out)) return Fail(error, std::string("Member ") + name + " is not a 32-bit integer.");
  return true;
}

bool JsonUtils::ReadBool(const nlohmann::json& object, const char* name, bool& out, std::string* error) {
  auto it = object.find(name);
  if (it == object.end()) return true;
  if (!ToBool(*it, out)) return Fail(error, std::string("Member ") + name + " is not a boolean.");
  return true;
}

bool JsonUtils::ReadIntList(const nlohmann::json& object, const char* name, std::optional<std::vector<int>>& out,
                            std::string* error) {
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_array()) return Fail(error, std::string("Member ") + name + " is not an array.");
  // Collected apart and moved at the end, so a bad item leaves `out` unchanged. An empty array
  // gives an empty list, which differs from an absent one.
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
