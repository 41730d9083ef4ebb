#pragma once
// What a text layout needs of a font library: single glyphs measured and rasterised at a pixel
// size. Line breaking, alignment, the atlas and caching stay in `GlyphTextLayout`, so that every
// library lays text out the same way.
#include <cstdint>

namespace engine {

// Whole output pixels from the pen on the baseline, y down: the glyph's top-left pixel is at
// (pen + left, baseline + top), so `top` is negative for what stands above the baseline.
struct GlyphBox {
  int left = 0, top = 0, width = 0, height = 0;
};

struct GlyphMetrics {
  float advance = 0.0f;  // how far the pen moves on
  GlyphBox box;          // empty for a space
};

struct FontMetrics {
  int ascent = 0;      // baseline below the top of a line
  int height = 0;      // one line, ascent to lowest descent
  int lineHeight = 0;  // from one baseline to the next
};

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // False when a font could not be loaded.
  virtual bool ready() const = 0;
  virtual FontMetrics Font(int pixels, bool bold) = 0;
  // A code point the font lacks measures as the font's own missing-glyph box.
  virtual GlyphMetrics Measure(char32_t codePoint, int pixels, bool bold) = 0;
  // Added to the pen between two neighbours (negative pulls them together).
  virtual float Kerning(char32_t left, char32_t right, int pixels, bool bold) = 0;
  // Coverage 0..255 of `box` (what Measure gave), rows top first, `stride` bytes apart.
  virtual void Rasterise(char32_t codePoint, int pixels, bool bold, const GlyphBox& box, uint8_t* coverage,
                         int stride) = 0;
};

}  // namespace engine
