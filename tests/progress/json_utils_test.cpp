#include "src/progress/json_utils.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

namespace {

// Our reader takes what the library takes and refuses what it refuses, saying why; the table
// holds the JSON corners where a reader of its own would go wrong.
TEST(JsonUtilsTest, ReadsWhatTheLibraryReadsAndSaysWhyItRefuses) {
  const std::string deep(100, '[');
  const std::string nested = deep + "{\"a\":1}" + std::string(100, ']');
  const std::string texts[] = {
      // JSON, however odd.
      R"({"a":[1,-0,0.5e+3,1E9,-12.0e-2,true,false,null,"\u00e9\n\"\/\\\b\f\r\t",{}],"b":{ } })",
      " \t\r\n[ ]\n", "\"text\"", "0", "-0.0E-0", "{\"\":\"\"}", "\"\xC3\xA9\"", nested,
      R"({"a":1,"a":2})", "18446744073709551615", "-9223372036854775808",
      // Refused after a closer look.
      "1e999", "\"\\ud800\"", "\"\xFF\"", "\xEF\xBB\xBF{}", "\xEF{}", deep, std::string("[1]\0 anything", 14),
      // Plainly not JSON.
      "", " \n ", "{", "{\"a\"}", "{\"a\":}", "{\"a\":1,}", "{a:1}", "[1,]", "[1 2]", "[1}", "{\"a\":1]", "[]]",
      "{} x", "01", "1.", ".5", "-", "+1", "1e", "1e+", "tru", "nulls", "True", "\"open", "\"tab\there\"",
      std::string("\"nul\0\"", 6), "\"\\x\"", "\"\\u12G4\"", "\"\\u12\"", "// note\n{}", "[\xC3\xA9]",
      std::string("\0[]", 3), std::string("[1\0]", 4), "'a'"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    nlohmann::json ours;
    std::string error;
    const bool read = game::JsonUtils::ParseValue(text, ours, &error);
    const nlohmann::json theirs = nlohmann::json::parse(text, nullptr, false);
    ASSERT_EQ(read, !theirs.is_discarded()) << error;
    if (read) {
      EXPECT_EQ(ours, theirs);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

// An object holding `arrays` arrays, each in the one before.
std::string Nested(size_t arrays) { return "{\"a\":" + std::string(arrays, '[') + std::string(arrays, ']') + "}"; }

// A save's text must be an object; nesting too deep for any file of ours is refused at once,
// however deep it goes, and the library's own message says where a text breaks.
TEST(JsonUtilsTest, ObjectsOnlyAndNoDeepNesting) {
  const struct {
    std::string text;
    bool read;
    const char* error;
  } cases[] = {
      {R"({"currentLevel":7})", true, ""},
      {"[1,2]", false, "The text is a JSON array, not an object."},
      {"7", false, "The text is a JSON number, not an object."},
      {Nested(game::JsonUtils::kMaxDepth - 1), true, ""},
      {Nested(game::JsonUtils::kMaxDepth), false, "The text nests deeper than 128 levels."},
      {std::string(100000, '['), false, "The text nests deeper than 128 levels."},
      {"{\"currentLevel\":", false,
       "[json.exception.parse_error.101] parse error at line 1, column 17: syntax error while parsing value - "
       "unexpected end of input; expected '[', '{', or a literal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    nlohmann::json out;
    std::string error;
    EXPECT_EQ(game::JsonUtils::Parse(c.text, out, &error), c.read);
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
