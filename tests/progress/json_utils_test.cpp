#include "src/progress/json_utils.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

namespace {

// The quick refusal may only refuse what the library refuses too; the table holds the JSON
// corners where a hand-written check goes wrong, and texts it must leave to the library.
TEST(JsonUtilsTest, QuickRefusalRefusesOnlyWhatTheLibraryRefuses) {
  const std::string deepOpen(300, '[');
  const std::string deep = deepOpen + std::string(300, ']');
  const struct {
    std::string text;
    bool surelyMalformed;
  } cases[] = {
      // JSON, however odd.
      {R"({"a":[1,-0,0.5e+3,1E9,-12.0e-2,true,false,null,"\u00e9\n\"\/\\\b\f\r\t",{}],"b":{ } })", false},
      {" \t\r\n[ ]\n", false},
      {"\"text\"", false},
      {"0", false},
      {"-0.0E-0", false},
      {"{\"\":\"\"}", false},
      {"\"\xC3\xA9\"", false},
      {deep, false},
      // Refused by the library, but only after a closer look: left to it.
      {"1e999", false},
      {"\"\\ud800\"", false},
      {"\"\xFF\"", false},
      {"\xEF\xBB\xBF{}", false},
      {"\xEF{}", false},
      {deepOpen, false},
      {std::string("[1]\0 anything", 14), false},  // the library stops at a NUL byte
      // Plainly not JSON.
      {"", true},
      {" \n ", true},
      {"{", true},
      {"{\"a\"}", true},
      {"{\"a\":}", true},
      {"{\"a\":1,}", true},
      {"{a:1}", true},
      {"[1,]", true},
      {"[1 2]", true},
      {"[1}", true},
      {"{\"a\":1]", true},
      {"[]]", true},
      {"{} x", true},
      {"01", true},
      {"1.", true},
      {".5", true},
      {"-", true},
      {"+1", true},
      {"1e", true},
      {"1e+", true},
      {"tru", true},
      {"nulls", true},
      {"True", true},
      {"\"open", true},
      {"\"tab\there\"", true},
      {std::string("\"nul\0\"", 6), true},

      {"\"\\x\"", true},
      {"\"\\u12G4\"", true},
      {"\"\\u12\"", true},
      {"// note\n{}", true},
      {"[\xC3\xA9]", true},
      {std::string("\0[]", 3), true},
      {std::string("[1\0]", 4), true},
      {"'a'", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(game::JsonUtils::SurelyMalformed(c.text), c.surelyMalformed) << c.text;
    if (c.surelyMalformed) {
      EXPECT_FALSE(nlohmann::json::accept(c.text)) << c.text;
    }
  }
}

}  // namespace
