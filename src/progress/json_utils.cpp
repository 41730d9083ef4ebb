/*
 * Reads JSON text into a tree and single members out of it, reporting malformed text by return
 * value. Parse builds the tree through TreeBuilder and accepts only an object; the Read functions
 * then look a member up and pass its value to ToInt or ToBool, which write the result only when
 * the conversion succeeds. SurelyMalformed is a separate scan that builds nothing: true means the
 * text would be refused, false leaves the verdict to a real parse.
 */
#include "src/progress/json_utils.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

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

// The library's tree builder, keeping a parse error's message instead of throwing it: a throw
// costs more than parsing a whole save, and unreadable texts are the fuzzer's daily bread.
class TreeBuilder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
 public:
  TreeBuilder(nlohmann::json& root, std::string* error) : json_sax_dom_parser(root, false), error_(error) {}

  // The parser is a template over its handler, so this hides the base version without being
  // virtual. Returning false stops the parse, and sax_parse returns false in turn.
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    Fail(error_, e.what());
    return false;
  }

 private:
  std::string* error_;
};

// Bytes a JSON string holds as they are: no quote, backslash or control character.
constexpr std::array<bool, 256> kPlainInString = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 256; ++c) plain[c] = c != '"' && c != '\\';
  return plain;
}();

}  // namespace

// Walks the text once with a pointer `p` that the lambdas share and advance. The outer loop reads
// a value, the inner one what follows a finished value; `closers` records the open containers in
// place of recursion. For {"a":1,} the brace is pushed, name() passes "a":, number() passes 1, and
// after the comma name() meets the closing brace instead of a quote, so the result is true.
bool JsonUtils::SurelyMalformed(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  if (p != end && static_cast<unsigned char>(*p) == 0xEF) return false;  // perhaps a byte-order mark
  const auto skipSpace = [&] {
    while (p != end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
  };
  const auto digits = [&] {
    const char* first = p;
    while (p != end && *p >= '0' && *p <= '9') ++p;
    return p != first;
  };
  const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
  // From the opening quote past the closing one.
  const auto string = [&] {
    for (++p; p != end;) {
      // Texts are mostly plain bytes, passed over in a tight loop.
      while (p != end && kPlainInString[static_cast<unsigned char>(*p)]) ++p;
      if (p == end) return false;
      const auto c = static_cast<unsigned char>(*p++);
      if (c == '"') return true;
      if (c < 0x20) return false;
      if (c != '\\') continue;
      if (p == end) return false;
      switch (*p++) {
        case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't': break;
        case 'u':
          for (int i = 0; i < 4; ++i, ++p) {
            if (p == end || !hex(*p)) return false;
          }
          break;
        default: return false;
      }
    }
    return false;
  };
  const auto number = [&] {
    if (*p == '-') ++p;
    // A leading zero ends the whole part. In 01 the 1 is left over and is refused by the check
    // after the value.
    if (p != end && *p == '0') {
      ++p;
    } else if (!digits()) {
      return false;
    }
    if (p != end && *p == '.') {
      ++p;
      if (!digits()) return false;
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
      ++p;
      if (p != end && (*p == '+' || *p == '-')) ++p;
      if (!digits()) return false;
    }
    return true;
  };
  const auto word = [&](std::string_view w) {
    if (static_cast<size_t>(end - p) < w.size() || std::string_view(p, w.size()) != w) return false;
    p += w.size();
    return true;
  };
  // A member's name and colon, from the name's opening quote.
  const auto name = [&] {
    if (p == end || *p != '"' || !string()) return false;
    skipSpace();
    if (p == end || *p != ':') return false;
    ++p;
    skipSpace();
    return true;
  };

  char closers[256];  // what closes each open container
  size_t depth = 0;
  skipSpace();
  for (;;) {
    // A value.
    if (p == end) return true;
    const char c = *p;
    if (c == '{' || c == '[') {
      ++p;
      skipSpace();
      const char closer = c == '{' ? '}' : ']';
      if (p != end && *p == closer) {
        ++p;
      } else {
        // A full stack means undecided, not malformed, hence false.
        if (depth == sizeof closers) return false;
        closers[depth++] = closer;
        if (closer == '}' && !name()) return true;
        // The container's first value comes next, so the after-value step is skipped.
        continue;
      }
    } else if (c == '"') {
      if (!string()) return true;
    } else if (c == 't' || c == 'f' || c == 'n') {
      if (!word(c == 't' ? "true" : c == 'f' ? "false" : "null")) return true;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      if (!number()) return true;
    } else {
      return true;
    }
    // After a value: the end, a comma and the next value, or closers.
    for (;;) {
      skipSpace();
      // The library takes a NUL byte for the end of the text.
      if (depth == 0) return p != end && *p != '\0';
      if (p == end) return true;
      if (*p == ',') {
        ++p;
        skipSpace();
        if (closers[depth - 1] == '}' && !name()) return true;
        // Back to reading a value. For [1,] that step finds the bracket, which starts no value,
        // and answers true.
        break;
      }
      // Catches a wrong closer, as in [1}, and a missing comma, as in [1 2].
      if (*p != closers[depth - 1]) return true;
      ++p;
      --depth;
    }
  }
}

bool JsonUtils::Parse(std::string_view json, nlohmann::json& out, std::string* error) {
  TreeBuilder builder(out, error);
  // A failed parse can leave a partly built tree in `out`.
  if (!nlohmann::json::sax_parse(json.data(), json.data() + json.size(), &builder)) return false;
  // On a value that is no object, find() returns end(), so the Read functions would take each
  // member for missing instead of failing.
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
