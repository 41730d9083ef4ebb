#pragma once
// Glyphs measured and rasterised by stb_truetype (outlines only, no hinting), for the browser,
// where there is no FreeType. Plain C++: built and tested natively as well.
#include <memory>
#include <string>

#include "engine/render/glyph_source.h"

namespace engine {

class StbGlyphSource : public GlyphSource {
 public:
  // Reads both font files whole; with no bold file bold text uses the regular one.
  StbGlyphSource(const std::string& regularFont, const std::string& boldFont);
  ~StbGlyphSource() override;

  bool ready() const override { return faces_[0] != nullptr; }
  FontMetrics Font(int pixels, bool bold) override;
  GlyphMetrics Measure(char32_t codePoint, int pixels, bool bold) override;
  float Kerning(char32_t left, char32_t right, int pixels, bool bold) override;
  void Rasterise(char32_t codePoint, int pixels, bool bold, const GlyphBox& box, uint8_t* coverage,
                 int stride) override;

 private:
  struct Face;
  static std::unique_ptr<Face> Load(const std::string& path);
  const Face* FaceOf(bool bold) const { return faces_[bold && faces_[1] != nullptr ? 1 : 0].get(); }

  std::unique_ptr<Face> faces_[2];  // regular, bold
};

}  // namespace engine
