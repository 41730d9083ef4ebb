#pragma once
// The text layout of every backend: UTF-8 decoded, lines broken at spaces to fit the box (a word
// wider than the box breaks where it must), lines and the block aligned in the box, glyphs
// packed into one growing atlas. A laid-out string is kept, so a label drawn again costs only
// its quads and allocates nothing (BM_TextLayoutSteadyFrame, BM_RenderFrameCachedText). One
// thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/glyph_source.h"
#include "engine/render/text_layout.h"

namespace engine {

class GlyphTextLayout : public TextLayout {
 public:
  static constexpr int kAtlasWidth = 512;
  static constexpr int kFirstAtlasHeight = 128;
  static constexpr int kMaxAtlasHeight = 4096;

  // `source` outlives the layout. At most `keptTexts` laid-out strings are kept; past that the
  // one drawn longest ago goes.
  explicit GlyphTextLayout(GlyphSource& source, size_t keptTexts = 256);

  bool ready() const override { return source_.ready(); }
  void BeginFrame() override;
  void Append(const TextRequest& request, TextureId atlasTexture, DrawList& into) override;
  Atlas atlas() const override;

 private:
  struct Glyph {
    float advance = 0.0f;
    GlyphBox box;
    int atlasX = 0, atlasY = 0;
    bool inAtlas = false;  // false for a space, or when the atlas had no room
  };
  // One glyph's pixels: at (x, y) from its line's left end and the block's top.
  struct Quad {
    int x = 0, y = 0, width = 0, height = 0;
    int atlasX = 0, atlasY = 0;
  };
  struct Line {
    int width = 0;
    uint32_t firstQuad = 0, quadCount = 0;
  };
  struct Text {
    std::vector<Line> lines;
    std::vector<Quad> quads;
    int height = 0;
    uint64_t lastUse = 0;
  };
  // Vertices appended since BeginFrame, whose texture coordinates follow the atlas's growth.
  struct Span {
    DrawList* list = nullptr;
    uint32_t first = 0, count = 0;
  };
  struct Shelf {
    int y = 0, height = 0, x = 0;
  };

  Text& TextFor(const TextRequest& request, int wrapWidth);
  void LayOut(const TextRequest& request, int wrapWidth, Text& out);
  const Glyph& GlyphFor(char32_t codePoint, int pixels, bool bold);
  bool Place(int width, int height, int& x, int& y);
  void Grow();
  void Empty();

  GlyphSource& source_;
  size_t keptTexts_;
  std::unordered_map<std::string, Text> texts_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  uint64_t uses_ = 0;

  std::vector<uint32_t> pixels_;
  int atlasHeight_ = 0;
  uint64_t version_ = 0;
  std::vector<Shelf> shelves_;
  int shelvesEnd_ = 0;  // the first row no shelf takes
  bool full_ = false;   // a glyph found no room even at the largest size
  std::vector<Span> spans_;

  // Kept between calls so that a steady frame allocates nothing.
  std::string key_;
  std::vector<char32_t> codePoints_;
  std::vector<float> advances_, kerns_;
  std::vector<std::pair<size_t, size_t>> breaks_;  // each line's code points [first, end)
  std::vector<uint32_t> indices_;
  std::vector<uint8_t> coverage_;
};

}  // namespace engine
