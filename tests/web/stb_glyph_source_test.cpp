// The browser's glyphs, from the DejaVu fonts the web build ships.
#include "engine/backend/web/stb_glyph_source.h"

#include <gtest/gtest.h>

#include "engine/core/utf8.h"
#include "support/text_samples.h"

namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

TEST(StbGlyphSourceTest, DrawsLatinAndCyrillic) {
  engine::StbGlyphSource source(kRegular, kBold);
  test_support::ExpectDrawsLatinAndCyrillic(source);
}

TEST(StbGlyphSourceTest, HasEveryLetterOfBothLanguages) {
  engine::StbGlyphSource source(kRegular, kBold);
  ASSERT_TRUE(source.ready());
  ASSERT_FALSE(test_support::LooksMissing(source, U'Ж', 24)) << "the check tells a glyph from the missing box";
  ASSERT_TRUE(test_support::LooksMissing(source, 0x10FFFC, 24));
  for (const char* language : {"English", "Russian"}) {
    const auto texts = test_support::LocalisedTexts(language);
    ASSERT_FALSE(texts.empty()) << language;
    for (const std::string& text : texts) {
      for (size_t at = 0; at < text.size();) {
        const char32_t c = engine::NextCodePoint(text, at);
        if (c == U' ') continue;
        EXPECT_FALSE(test_support::LooksMissing(source, c, 24)) << text << " U+" << std::hex << uint32_t{c};
      }
    }
  }
}

TEST(StbGlyphSourceTest, WithoutAFontItIsNotReady) {
  engine::StbGlyphSource source("/nonexistent/font.ttf", kBold);
  EXPECT_FALSE(source.ready());
  EXPECT_EQ(test_support::InkOf(source, "Level 3", 24).quads, 0u);
}

}  // namespace
