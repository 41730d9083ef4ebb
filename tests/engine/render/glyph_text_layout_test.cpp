// Line breaking, alignment, the atlas and the cache of the shared text layout, over a font whose
// every glyph is 10 pixels wide, so that each expected line is plain arithmetic.
#include "engine/render/glyph_text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::ClipRect;
using engine::DrawList;
using engine::GlyphTextLayout;
using engine::TextColumn;
using engine::TextRequest;
using engine::TextRow;

constexpr int kAdvance = 10, kAscent = 8, kHeight = 12, kLineHeight = 14;

// A glyph box of 8 x `pixels` standing on the baseline; its coverage marks which glyph it is.
class FixedGlyphs : public engine::GlyphSource {
 public:
  static uint8_t Marker(char32_t c, int pixels) { return static_cast<uint8_t>(((c * 7u + pixels * 13u) & 0xFEu) | 1u); }

  int layouts = 0;  // Font is asked once per string laid out

  bool ready() const override { return true; }
  engine::FontMetrics Font(int, bool) override {
    ++layouts;
    return {kAscent, kHeight, kLineHeight};
  }
  engine::GlyphMetrics Measure(char32_t c, int pixels, bool) override {
    if (c == U' ') return {static_cast<float>(kAdvance), {}};
    return {static_cast<float>(kAdvance), {0, -kAscent, 8, pixels == 16 ? kAscent : pixels}};
  }
  float Kerning(char32_t left, char32_t right, int, bool) override {
    return left == U'A' && right == U'V' ? -3.0f : 0.0f;
  }
  void Rasterise(char32_t c, int pixels, bool, const engine::GlyphBox& box, uint8_t* coverage, int stride) override {
    for (int y = 0; y < box.height; ++y) std::fill_n(coverage + y * stride, box.width, Marker(c, pixels));
  }
};

struct Quad {
  float x0, y0, x1, y1, u0, v0;
};

std::vector<Quad> QuadsOf(const DrawList& list, size_t firstVertex = 0) {
  std::vector<Quad> quads;
  for (size_t i = firstVertex; i + 3 < list.vertices.size(); i += 4) {
    const auto& a = list.vertices[i];
    const auto& c = list.vertices[i + 2];
    quads.push_back({a.x, a.y, c.x, c.y, a.u, a.v});
  }
  return quads;
}

TextRequest Request(std::string_view text, ClipRect box, bool wrap = false, TextColumn column = TextColumn::kLeft,
                    TextRow row = TextRow::kTop) {
  TextRequest request;
  request.text = text;
  request.box = box;
  request.wrap = wrap;
  request.column = column;
  request.row = row;
  request.clip = {0, 0, 1000, 1000};
  return request;
}

// The alpha under a quad's top-left texture coordinate.
uint8_t CoverageAt(const GlyphTextLayout& layout, const Quad& quad) {
  const auto atlas = layout.atlas();
  const int x = static_cast<int>(std::lround(quad.u0 * static_cast<float>(atlas.width)));
  const int y = static_cast<int>(std::lround(quad.v0 * static_cast<float>(atlas.height)));
  return static_cast<uint8_t>(atlas.pixels[static_cast<size_t>(y) * static_cast<size_t>(atlas.width) + static_cast<size_t>(x)] & 0xFFu);
}

struct Case {
  const char* name;
  std::string text;
  bool wrap;
  int width;  // of the box, at (20, 30), 200 high
  TextColumn column;
  TextRow row;
  std::vector<std::string> lines;  // as they should come out, in code points of 10 pixels
};

TEST(GlyphTextLayoutTest, BreaksAndAlignsLinesInTheBox) {
  const std::vector<Case> cases = {
      {"one line when not wrapping", "Tap to play", false, 50, TextColumn::kLeft, TextRow::kTop, {"Tap to play"}},
      {"a line exactly as wide as the box", "Tap to play", true, 60, TextColumn::kLeft, TextRow::kTop, {"Tap to", "play"}},
      {"a pixel narrower", "Tap to play", true, 59, TextColumn::kLeft, TextRow::kTop, {"Tap", "to", "play"}},
      {"a word wider than the box breaks where it must", "Supercalifragilistic", true, 75, TextColumn::kLeft,
       TextRow::kTop, {"Superca", "lifragi", "listic"}},
      {"after a short word too", "a Supercalifragilistic", true, 75, TextColumn::kLeft, TextRow::kTop,
       {"a", "Superca", "lifragi", "listic"}},
      {"a box narrower than one glyph", "abc", true, 5, TextColumn::kLeft, TextRow::kTop, {"a", "b", "c"}},
      {"newlines always break", "one\ntwo three", false, 50, TextColumn::kLeft, TextRow::kTop, {"one", "two three"}},
      {"newlines and wrapping", "one\ntwo three", true, 50, TextColumn::kLeft, TextRow::kTop, {"one", "two", "three"}},
      {"an empty line keeps its height", "a\n\nb", false, 50, TextColumn::kLeft, TextRow::kTop, {"a", "", "b"}},
      {"spaces at a break count for neither line", "ab  cd", true, 30, TextColumn::kRight, TextRow::kTop, {"ab", "cd"}},
      {"code points, not bytes", "Да нет", true, 30, TextColumn::kLeft, TextRow::kTop, {"Да", "нет"}},
      {"centred in the middle", "Tap to play", true, 60, TextColumn::kCentre, TextRow::kMiddle, {"Tap to", "play"}},
      {"right at the bottom", "Tap to play", true, 60, TextColumn::kRight, TextRow::kBottom, {"Tap to", "play"}},
      {"wider than the box, centred", "Tap to play", false, 50, TextColumn::kCentre, TextRow::kMiddle, {"Tap to play"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixedGlyphs glyphs;
    GlyphTextLayout layout(glyphs);
    DrawList list;
    layout.BeginFrame();
    const ClipRect box{20, 30, c.width, 200};
    layout.Append(Request(c.text, box, c.wrap, c.column, c.row), 3, list);

    std::map<float, std::vector<Quad>> rows;  // quads by their top
    for (const Quad& quad : QuadsOf(list)) rows[quad.y0].push_back(quad);
    const int blockHeight = static_cast<int>(c.lines.size() - 1) * kLineHeight + kHeight;
    const float share = static_cast<float>(c.row) * 0.5f;
    const int top = box.y + static_cast<int>(std::floor(static_cast<float>(box.height - blockHeight) * share));
    size_t shown = 0;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      // Byte counts stand for code point counts in the Cyrillic case's two-byte letters.
      const bool cyrillic = c.text[0] & 0x80;
      const int length = static_cast<int>(c.lines[i].size()) / (cyrillic ? 2 : 1);
      const int glyphCount = length - static_cast<int>(std::count(c.lines[i].begin(), c.lines[i].end(), ' '));
      if (glyphCount == 0) continue;
      ++shown;
      const float y = static_cast<float>(top + static_cast<int>(i) * kLineHeight);
      ASSERT_EQ(rows.count(y), 1u) << "line " << i << " at y " << y;
      const std::vector<Quad>& line = rows[y];
      EXPECT_EQ(static_cast<int>(line.size()), glyphCount) << "line " << i;
      const int width = length * kAdvance;
      const float colShare = static_cast<float>(c.column) * 0.5f;
      const int left = box.x + static_cast<int>(std::floor(static_cast<float>(box.width - width) * colShare));
      EXPECT_EQ(line.front().x0, static_cast<float>(left)) << "line " << i;
    }
    EXPECT_EQ(rows.size(), shown);
  }
}

TEST(GlyphTextLayoutTest, KerningPullsNeighboursTogether) {
  FixedGlyphs glyphs;
  GlyphTextLayout layout(glyphs);
  DrawList list;
  layout.BeginFrame();
  layout.Append(Request("AVA", {0, 0, 100, 20}), 0, list);
  const std::vector<Quad> quads = QuadsOf(list);
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[1].x0, 7.0f);
  EXPECT_EQ(quads[2].x0, 17.0f);
}

TEST(GlyphTextLayoutTest, TextDrawnAgainChangesNoAtlasAndIsNotLaidOutAgain) {
  FixedGlyphs glyphs;
  GlyphTextLayout layout(glyphs);
  DrawList first, second;
  layout.BeginFrame();
  layout.Append(Request("Рекорд: 1280", {0, 0, 300, 40}), 0, first);
  const uint64_t version = layout.atlas().version;
  ASSERT_EQ(glyphs.layouts, 1);

  layout.BeginFrame();
  TextRequest moved = Request("Рекорд: 1280", {15, 25, 300, 40});
  moved.color = {10, 20, 30, 40};
  layout.Append(moved, 0, second);
  EXPECT_EQ(layout.atlas().version, version);
  EXPECT_EQ(glyphs.layouts, 1) << "a moved or recoloured box reuses the laid-out string";
  const std::vector<Quad> a = QuadsOf(first), b = QuadsOf(second);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(b[i].x0, a[i].x0 + 15.0f);
    EXPECT_EQ(b[i].y0, a[i].y0 + 25.0f);
    EXPECT_EQ(b[i].u0, a[i].u0);
    EXPECT_EQ(b[i].v0, a[i].v0);
  }
  EXPECT_EQ(second.vertices[0].color, (engine::DrawColor{10, 20, 30, 40}));
  ASSERT_EQ(second.commands.size(), 1u);
  EXPECT_EQ(second.commands[0].indexCount, a.size() * 6);
}

TEST(GlyphTextLayoutTest, KeepsTheTextsDrawnMostRecently) {
  FixedGlyphs glyphs;
  GlyphTextLayout layout(glyphs, 2);
  DrawList list;
  for (const char* text : {"A", "B", "A", "C"}) layout.Append(Request(text, {0, 0, 50, 20}), 0, list);
  EXPECT_EQ(glyphs.layouts, 3);
  layout.Append(Request("A", {0, 0, 50, 20}), 0, list);
  EXPECT_EQ(glyphs.layouts, 3) << "A was drawn after B, so B made room for C";
  layout.Append(Request("B", {0, 0, 50, 20}), 0, list);
  EXPECT_EQ(glyphs.layouts, 4);
}

// Every quad of a frame must sample its own glyph, also when the atlas grows during the frame
// and when it is emptied between frames.
TEST(GlyphTextLayoutTest, QuadsSampleTheirGlyphsWhileTheAtlasGrowsAndEmpties) {
  FixedGlyphs glyphs;
  GlyphTextLayout layout(glyphs);
  DrawList list;
  layout.BeginFrame();
  struct Drawn {
    char32_t c;
    int pixels;
  };
  std::vector<Drawn> drawn;
  auto draw = [&](char32_t c, int pixels) {
    std::string text(1, static_cast<char>(c));
    TextRequest request = Request(text, {0, 0, 50, 50});
    request.pixels = pixels;
    layout.Append(request, 0, list);
    drawn.push_back({c, pixels});
  };
  auto check = [&] {
    const std::vector<Quad> quads = QuadsOf(list);
    ASSERT_EQ(quads.size(), drawn.size());
    for (size_t i = 0; i < quads.size(); ++i) {
      ASSERT_EQ(CoverageAt(layout, quads[i]), FixedGlyphs::Marker(drawn[i].c, drawn[i].pixels)) << "quad " << i;
    }
  };
  // One frame that outgrows the first atlas several times over.
  for (int pixels = 20; pixels < 120; ++pixels) draw(U'a' + static_cast<char32_t>(pixels % 26), pixels);
  EXPECT_GT(layout.atlas().height, GlyphTextLayout::kFirstAtlasHeight);
  check();

  // Frames of new glyphs (no two alike), until the atlas has been full and emptied twice: the
  // first glyph after emptying takes its top-left corner again.
  int emptied = 0;
  for (int frame = 0; frame < 600 && emptied < 2; ++frame) {
    layout.BeginFrame();
    list.Clear(100, 100, {});
    drawn.clear();
    for (int k = 0; k < 4; ++k) draw(U'a' + static_cast<char32_t>(frame % 26), 120 + (frame * 4 + k) % 300);
    check();
    ASSERT_LE(layout.atlas().height, GlyphTextLayout::kMaxAtlasHeight);
    if (QuadsOf(list)[0].v0 == 0.0f) ++emptied;
  }
  EXPECT_EQ(emptied, 2);
}

// A caller that clears its list each frame but never calls BeginFrame: the atlas's growth must
// move only the quads that are in the list now.
TEST(GlyphTextLayoutTest, AClearedListStartsAFrameOfItsOwn) {
  FixedGlyphs glyphs;
  GlyphTextLayout layout(glyphs);
  DrawList list;
  for (int frame = 0; frame < 3; ++frame) {
    list.Clear(100, 100, {});
    std::vector<int> sizes;
    for (int pixels = 20 + frame * 60; pixels < 80 + frame * 60; ++pixels) {
      TextRequest request = Request("g", {0, 0, 50, 50});
      request.pixels = pixels;
      layout.Append(request, 0, list);
      sizes.push_back(pixels);
    }
    const std::vector<Quad> quads = QuadsOf(list);
    ASSERT_EQ(quads.size(), sizes.size());
    for (size_t i = 0; i < quads.size(); ++i) {
      ASSERT_EQ(CoverageAt(layout, quads[i]), FixedGlyphs::Marker(U'g', sizes[i])) << "frame " << frame << " quad " << i;
    }
  }
}

}  // namespace
