#include "engine/backend/web/stb_glyph_source.h"

#include <stb/stb_truetype.h>

#include <cmath>
#include <optional>

#include "engine/core/file_io.h"

namespace engine {

struct StbGlyphSource::Face {
  std::string bytes;  // stb_truetype reads the font in place
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units

  float Scale(int pixels) const { return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixels)); }
};

std::unique_ptr<StbGlyphSource::Face> StbGlyphSource::Load(const std::string& path) {
  if (path.empty()) return nullptr;
  std::optional<std::string> bytes = ReadFile(path);
  if (!bytes) return nullptr;
  auto face = std::make_unique<StbGlyphSource::Face>();
  face->bytes = std::move(*bytes);
  const auto* data = reinterpret_cast<const unsigned char*>(face->bytes.data());
  const int offset = stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || stbtt_InitFont(&face->info, data, offset) == 0) return nullptr;
  stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
  return face;
}

StbGlyphSource::StbGlyphSource(const std::string& regularFont, const std::string& boldFont) {
  faces_[0] = Load(regularFont);
  if (faces_[0] != nullptr) faces_[1] = Load(boldFont);
}

StbGlyphSource::~StbGlyphSource() = default;

FontMetrics StbGlyphSource::Font(int pixels, bool bold) {
  const Face* face = FaceOf(bold);
  if (face == nullptr) return {};
  // Rounded up as FreeType rounds them, so that lines sit as they do on the desktop.
  const float scale = face->Scale(pixels);
  auto up = [scale](int units) { return static_cast<int>(std::ceil(static_cast<float>(units) * scale)); };
  return {up(face->ascent), up(face->ascent - face->descent), up(face->ascent - face->descent + face->lineGap)};
}

GlyphMetrics StbGlyphSource::Measure(char32_t codePoint, int pixels, bool bold) {
  const Face* face = FaceOf(bold);
  if (face == nullptr) return {};
  const float scale = face->Scale(pixels);
  const int glyph = stbtt_FindGlyphIndex(&face->info, static_cast<int>(codePoint));
  int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphHMetrics(&face->info, glyph, &advance, &bearing);
  stbtt_GetGlyphBitmapBox(&face->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  GlyphMetrics metrics;
  metrics.advance = static_cast<float>(advance) * scale;
  if (x1 > x0 && y1 > y0) metrics.box = {x0, y0, x1 - x0, y1 - y0};
  return metrics;
}

float StbGlyphSource::Kerning(char32_t left, char32_t right, int pixels, bool bold) {
  const Face* face = FaceOf(bold);
  if (face == nullptr) return 0.0f;
  const int a = stbtt_FindGlyphIndex(&face->info, static_cast<int>(left));
  const int b = stbtt_FindGlyphIndex(&face->info, static_cast<int>(right));
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&face->info, a, b)) * face->Scale(pixels);
}

void StbGlyphSource::Rasterise(char32_t codePoint, int pixels, bool bold, const GlyphBox& box, uint8_t* coverage,
                               int stride) {
  const Face* face = FaceOf(bold);
  if (face == nullptr || box.width <= 0 || box.height <= 0) return;
  const float scale = face->Scale(pixels);
  const int glyph = stbtt_FindGlyphIndex(&face->info, static_cast<int>(codePoint));
  stbtt_MakeGlyphBitmap(&face->info, coverage, box.width, box.height, stride, scale, scale, glyph);
}

}  // namespace engine
