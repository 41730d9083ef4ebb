#pragma once
// Texts the game shows, and what a glyph source makes of them, for the tests of both sources.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/file_io.h"
#include "engine/core/utf8.h"
#include "engine/render/glyph_text_layout.h"

namespace test_support {

// Every (key, text) of a language ("Russian", "English") in the game's static data.
inline std::vector<std::pair<std::string, std::string>> LocalisedItems(const std::string& language) {
  std::vector<std::pair<std::string, std::string>> items;
  const auto bytes =
      engine::ReadFile(engine::Application::streamingAssetsPath() + "/Bundles/Android/staticdata.json");
  if (!bytes) return items;
  const nlohmann::json bundle = nlohmann::json::parse(*bytes);
  for (const auto& asset : bundle["assets"]) {
    if (asset.value("type", "") != "LanguageStaticData" || asset.value("name", "") != language) continue;
    for (const auto& item : asset["items"]) items.emplace_back(item[0].get<std::string>(), item[1].get<std::string>());
  }
  return items;
}

inline std::vector<std::string> LocalisedTexts(const std::string& language) {
  std::vector<std::string> texts;
  for (auto& [key, text] : LocalisedItems(language)) texts.push_back(std::move(text));
  return texts;
}

// The text for a key ("#tap_to_play") in a language; empty when there is none.
inline std::string LocalisedText(const std::string& language, const std::string& key) {
  for (auto& [k, text] : LocalisedItems(language)) {
    if (k == key) return std::move(text);
  }
  return {};
}

// Where a text's glyphs landed and how much they cover.
struct Ink {
  size_t quads = 0;
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  double coverage = 0.0;  // mean alpha of the quads' atlas pixels, 0..1
  int fullTexels = 0;     // of alpha 255: solid strokes, not only blurred edges

  float width() const { return right - left; }
  float height() const { return bottom - top; }
};

// One line of `text` at `pixels`, at the top-left of a large box.
inline Ink InkOf(engine::GlyphSource& source, const std::string& text, int pixels, bool bold = false) {
  engine::GlyphTextLayout layout(source);
  engine::DrawList list;
  layout.BeginFrame();
  engine::TextRequest request;
  request.text = text;
  request.pixels = pixels;
  request.bold = bold;
  request.column = engine::TextColumn::kLeft;
  request.row = engine::TextRow::kTop;
  request.box = {0, 0, 4000, 400};
  request.clip = request.box;
  layout.Append(request, 0, list);
  const auto atlas = layout.atlas();
  Ink ink;
  double sum = 0.0, area = 0.0;
  for (size_t i = 0; i + 3 < list.vertices.size(); i += 4) {
    const auto& a = list.vertices[i];
    const auto& c = list.vertices[i + 2];
    ++ink.quads;
    ink.left = std::min(ink.left, a.x), ink.top = std::min(ink.top, a.y);
    ink.right = std::max(ink.right, c.x), ink.bottom = std::max(ink.bottom, c.y);
    const int x0 = static_cast<int>(a.u * static_cast<float>(atlas.width) + 0.5f);
    const int y0 = static_cast<int>(a.v * static_cast<float>(atlas.height) + 0.5f);
    const int w = static_cast<int>(c.x - a.x), h = static_cast<int>(c.y - a.y);
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) {
        const uint32_t alpha = atlas.pixels[static_cast<size_t>(y) * static_cast<size_t>(atlas.width) + static_cast<size_t>(x)] & 0xFFu;
        sum += alpha / 255.0;
        ink.fullTexels += alpha == 255u;
      }
    }
    area += static_cast<double>(w) * h;
  }
  ink.coverage = area > 0.0 ? sum / area : 0.0;
  return ink;
}

inline size_t CodePoints(const std::string& text, bool countSpaces) {
  size_t count = 0;
  for (size_t at = 0; at < text.size();) count += engine::NextCodePoint(text, at) != U' ' || countSpaces;
  return count;
}

// A Latin and a Cyrillic text of the game, each drawn glyph by glyph with ink of a sensible size.
inline void ExpectDrawsLatinAndCyrillic(engine::GlyphSource& source) {
  ASSERT_TRUE(source.ready());
  for (const std::string& text :
       {LocalisedText("English", "#tap_to_play"), LocalisedText("Russian", "#tap_to_play")}) {
    ASSERT_FALSE(text.empty());
    for (bool bold : {false, true}) {
      SCOPED_TRACE(text + (bold ? " bold" : ""));
      constexpr int kPixels = 36;
      const Ink ink = InkOf(source, text, kPixels, bold);
      EXPECT_EQ(ink.quads, CodePoints(text, false));
      const float perLetter = ink.width() / static_cast<float>(CodePoints(text, true) * kPixels);
      EXPECT_GT(perLetter, 0.4f);
      EXPECT_LT(perLetter, 0.8f);
      EXPECT_GT(ink.height(), 0.7f * kPixels);
      EXPECT_LT(ink.height(), 1.3f * kPixels);
      EXPECT_GT(ink.coverage, 0.15);
      EXPECT_GT(ink.fullTexels, 20);
    }
  }
}

// Whether the font lacks the code point: it is drawn as the box drawn for one nobody has.
inline bool LooksMissing(engine::GlyphSource& source, char32_t codePoint, int pixels) {
  auto pixelsOf = [&](char32_t c, engine::GlyphBox& box) {
    box = source.Measure(c, pixels, false).box;
    std::vector<uint8_t> coverage(static_cast<size_t>(std::max(box.width * box.height, 0)));
    if (!coverage.empty()) source.Rasterise(c, pixels, false, box, coverage.data(), box.width);
    return coverage;
  };
  engine::GlyphBox box, missing;
  const std::vector<uint8_t> coverage = pixelsOf(codePoint, box), none = pixelsOf(0x10FFFD, missing);
  return box.width == missing.width && box.height == missing.height && coverage == none;
}

}  // namespace test_support
