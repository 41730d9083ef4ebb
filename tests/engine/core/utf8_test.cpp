#include "engine/core/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::u32string Decode(std::string_view text) {
  std::u32string out;
  for (size_t at = 0; at < text.size();) out.push_back(engine::NextCodePoint(text, at));
  return out;
}

TEST(Utf8Test, DecodesAndReplacesWhatIsMalformed) {
  constexpr char32_t R = engine::kReplacementCharacter;
  const struct {
    std::string text;
    std::u32string expected;
  } cases[] = {
      {"Лига 7…", U"Лига 7…"},
      {"\xF0\x9F\x99\x82!", U"\U0001F642!"},
      {"\xC0\xAF", {R, R}},                      // overlong lead, then a lone continuation
      {"\xE0\x80\xAF", {R}},                     // overlong three-byte form
      {"\xED\xA0\x80", {R}},                     // a surrogate
      {"\xF4\x90\x80\x80", {R}},                 // past the last plane
      {"\xD0" "A", {R, U'A'}},                   // cut short: resumes at the byte that broke it
      {"ab\xE2\x80", {U'a', U'b', R}},           // cut short by the end
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.text), c.expected) << c.text;
}

}  // namespace
