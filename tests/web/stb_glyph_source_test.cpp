// The browser's glyphs, from the DejaVu fonts as installed and as cut down for the web download.
#include "engine/backend/web/stb_glyph_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/utf8.h"
#include "support/text_samples.h"

namespace {

constexpr const char* kInstalled = "/usr/share/fonts/truetype/dejavu";

std::vector<std::string> FontFolders() {
  std::vector<std::string> folders{kInstalled};
#ifdef GLOWGATE_WEB_FONTS
  folders.push_back(GLOWGATE_WEB_FONTS);
#endif
  return folders;
}

engine::StbGlyphSource SourceIn(const std::string& folder) {
  return engine::StbGlyphSource(folder + "/DejaVuSans.ttf", folder + "/DejaVuSans-Bold.ttf");
}

class StbGlyphSourceTest : public testing::TestWithParam<std::string> {};

TEST_P(StbGlyphSourceTest, DrawsLatinAndCyrillic) {
  engine::StbGlyphSource source = SourceIn(GetParam());
  test_support::ExpectDrawsLatinAndCyrillic(source);
}

TEST_P(StbGlyphSourceTest, HasEveryLetterOfBothLanguages) {
  engine::StbGlyphSource source = SourceIn(GetParam());
  ASSERT_TRUE(source.ready());
  ASSERT_FALSE(test_support::LooksMissing(source, U'Ж', 24)) << "the check tells a glyph from the missing box";
  ASSERT_TRUE(test_support::LooksMissing(source, 0x10FFFC, 24));
  std::u32string wanted;
  for (char32_t c = U'!'; c <= U'~'; ++c) wanted += c;
  for (char32_t c = U'А'; c <= U'я'; ++c) wanted += c;
  wanted += U"Ёё«»—…№";
  for (const char* language : {"English", "Russian"}) {
    const auto texts = test_support::LocalisedTexts(language);
    ASSERT_FALSE(texts.empty()) << language;
    for (const std::string& text : texts) {
      for (size_t at = 0; at < text.size();) wanted += engine::NextCodePoint(text, at);
    }
  }
  for (char32_t c : wanted) {
    if (c == U' ') continue;
    EXPECT_FALSE(test_support::LooksMissing(source, c, 24)) << "U+" << std::hex << uint32_t{c};
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, StbGlyphSourceTest, testing::ValuesIn(FontFolders()),
                         [](const auto& info) { return info.index == 0 ? std::string("Installed") : std::string("ForTheWeb"); });

#ifdef GLOWGATE_WEB_FONTS
TEST(StbWebFontsTest, LayOutLikeTheInstalledFonts) {
  engine::StbGlyphSource installed = SourceIn(kInstalled), web = SourceIn(GLOWGATE_WEB_FONTS);
  for (const char* language : {"English", "Russian"}) {
    for (const std::string& text : test_support::LocalisedTexts(language)) {
      for (bool bold : {false, true}) {
        const test_support::Ink a = test_support::InkOf(installed, text, 30, bold);
        const test_support::Ink b = test_support::InkOf(web, text, 30, bold);
        EXPECT_EQ(b.quads, a.quads) << text;
        EXPECT_EQ(b.left, a.left) << text;
        EXPECT_EQ(b.right, a.right) << text;
        EXPECT_EQ(b.bottom, a.bottom) << text;
        EXPECT_NEAR(b.coverage, a.coverage, 1e-9) << text;
      }
    }
  }
}
#endif

TEST(StbGlyphSourceWithoutFontTest, IsNotReadyAndDrawsNothing) {
  engine::StbGlyphSource source("/nonexistent/font.ttf", "/nonexistent/bold.ttf");
  EXPECT_FALSE(source.ready());
  EXPECT_EQ(test_support::InkOf(source, "Level 3", 24).quads, 0u);
}

}  // namespace
