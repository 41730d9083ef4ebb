// The desktop's glyphs through the shared layout: as SDL_ttf drew whole labels, and as wide as
// the browser's.
#include "engine/backend/sdl/sdl_glyph_source.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/backend/sdl/font_files.h"
#include "support/text_samples.h"
#ifdef GLOWGATE_STB_TEXT
#include "engine/backend/web/stb_glyph_source.h"
#endif

namespace {

std::vector<std::string> GameTexts() {
  std::vector<std::string> texts = test_support::LocalisedTexts("English");
  for (const std::string& text : test_support::LocalisedTexts("Russian")) texts.push_back(text);
  return texts;
}

TEST(SdlGlyphSourceTest, DrawsLatinAndCyrillic) {
  engine::SdlGlyphSource source(engine::Fonts().regular, engine::Fonts().bold);
  test_support::ExpectDrawsLatinAndCyrillic(source);
}

// A window resized again and again asks for new sizes every time: sizes asked for long ago are
// closed, and measure as before when they are asked for again.
TEST(SdlGlyphSourceTest, KeepsAFewSizesOpenWhateverItIsAskedFor) {
  engine::SdlGlyphSource source(engine::Fonts().regular, engine::Fonts().bold);
  const engine::GlyphMetrics first = source.Measure(U'Ж', 30, false);
  for (int pixels = 8; pixels < 308; ++pixels) {
    source.Measure(U'Ж', pixels, pixels % 2 == 0);
    ASSERT_LE(source.openFonts(), engine::SdlGlyphSource::kKeptFonts);
  }
  const engine::GlyphMetrics again = source.Measure(U'Ж', 30, false);
  EXPECT_EQ(again.advance, first.advance);
  EXPECT_EQ(again.box.width, first.box.width);
  EXPECT_EQ(again.box.height, first.box.height);
}

// Where SDL_ttf's own rendering of the whole line put ink, as today's labels show it.
test_support::Ink SdlTtfInk(TTF_Font* font, const std::string& text) {
  test_support::Ink ink;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) return ink;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if (((row[x] >> surface->format->Ashift) & 0xFFu) < 64u) continue;
      ink.left = std::min(ink.left, static_cast<float>(x)), ink.right = std::max(ink.right, x + 1.0f);
      ink.top = std::min(ink.top, static_cast<float>(y)), ink.bottom = std::max(ink.bottom, y + 1.0f);
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return ink;
}

TEST(SdlGlyphSourceTest, PutsInkWhereSdlTtfDrawingWholeLinesDid) {
  engine::SdlGlyphSource source(engine::Fonts().regular, engine::Fonts().bold);
  ASSERT_TRUE(source.ready());
  TTF_Font* font = TTF_OpenFont(engine::Fonts().regular.c_str(), 36);
  ASSERT_NE(font, nullptr);
  for (const std::string& text : GameTexts()) {
    const test_support::Ink expected = SdlTtfInk(font, text), ink = test_support::InkOf(source, text, 36);
    // SDL_ttf's shaping leaves out the fonts' kerning ("Ta" and "Ye" close up by a few pixels),
    // and it does not let a first glyph that reaches left of the pen stick out.
    float kerning = 0.0f;
    char32_t previous = 0;
    for (size_t at = 0; at < text.size();) {
      const char32_t c = engine::NextCodePoint(text, at);
      if (previous != 0 && previous != U' ' && c != U' ') kerning += source.Kerning(previous, c, 36, false);
      previous = c;
    }
    EXPECT_GE(expected.left - ink.left, 0.0f) << text;
    EXPECT_LE(expected.left - ink.left, 2.0f) << text;
    EXPECT_NEAR(ink.right - kerning, expected.right, 1.0f) << text;
    EXPECT_NEAR(ink.top, expected.top, 1.0f) << text;
    EXPECT_NEAR(ink.bottom, expected.bottom, 1.0f) << text;
  }
  TTF_CloseFont(font);
}

TEST(SdlGlyphSourceTest, WrapsIntoAsManyLinesAsSdlTtf) {
  engine::SdlGlyphSource source(engine::Fonts().regular, engine::Fonts().bold);
  TTF_Font* font = TTF_OpenFont(engine::Fonts().regular.c_str(), 36);
  ASSERT_NE(font, nullptr);
  for (const char* language : {"English", "Russian"}) {
    const std::string text = test_support::LocalisedText(language, "#info_text");
    for (int width : {300, 460, 700}) {
      SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, width);
      ASSERT_NE(surface, nullptr);
      const int lines = surface->h / TTF_FontLineSkip(font);
      SDL_FreeSurface(surface);
      engine::GlyphTextLayout layout(source);
      engine::DrawList list;
      engine::TextRequest request;
      request.text = text;
      request.pixels = 36;
      request.wrap = true;
      request.row = engine::TextRow::kTop;
      request.box = {0, 0, width, 2000};
      layout.BeginFrame();
      layout.Append(request, 0, list);
      float bottom = 0.0f;
      for (size_t i = 0; i + 3 < list.vertices.size(); i += 4) bottom = std::max(bottom, list.vertices[i + 2].y);
      // SDL_ttf wants room for the space after a line's last word too, so it may need one more.
      const int ours = static_cast<int>(std::ceil(bottom / static_cast<float>(TTF_FontLineSkip(font))));
      EXPECT_GE(ours, lines - 1) << language << " at " << width;
      EXPECT_LE(ours, lines) << language << " at " << width;
    }
  }
  TTF_CloseFont(font);
}

#ifdef GLOWGATE_STB_TEXT
TEST(SdlGlyphSourceTest, TheBrowsersGlyphsAreAsWide) {
  engine::SdlGlyphSource sdl(engine::Fonts().regular, engine::Fonts().bold);
  engine::StbGlyphSource stb(engine::Fonts().regular, engine::Fonts().bold);
  for (const std::string& text : GameTexts()) {
    for (int pixels : {20, 36, 72}) {
      const test_support::Ink a = test_support::InkOf(sdl, text, pixels), b = test_support::InkOf(stb, text, pixels);
      EXPECT_EQ(a.quads, b.quads) << text;
      EXPECT_NEAR(b.width(), a.width(), 0.03 * a.width() + 1) << text << " at " << pixels;
      EXPECT_NEAR(b.height(), a.height(), 0.1 * a.height() + 1) << text << " at " << pixels;
    }
  }
}
#endif

}  // namespace
