#pragma once
// Glyphs measured and rasterised by SDL_ttf (FreeType with the fonts' hinting), for the desktop.
// One thread: FreeType's library is not to be used from two at once.
#include <map>
#include <string>
#include <utility>

#include "engine/render/glyph_source.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlGlyphSource : public GlyphSource {
 public:
  // The two font files (`FontFiles`); SDL_ttf is started here and ended with the source.
  SdlGlyphSource(std::string regularFont, std::string boldFont);
  ~SdlGlyphSource() override;
  SdlGlyphSource(const SdlGlyphSource&) = delete;
  SdlGlyphSource& operator=(const SdlGlyphSource&) = delete;

  bool ready() const override { return ready_; }
  FontMetrics Font(int pixels, bool bold) override;
  GlyphMetrics Measure(char32_t codePoint, int pixels, bool bold) override;
  float Kerning(char32_t left, char32_t right, int pixels, bool bold) override;
  void Rasterise(char32_t codePoint, int pixels, bool bold, const GlyphBox& box, uint8_t* coverage,
                 int stride) override;

  // Sizes kept open at once: more than a frame shows. Each holds FreeType's face and shaping
  // tables, and a window resized again and again asks for new sizes every time.
  static constexpr size_t kKeptFonts = 24;
  size_t openFonts() const { return open_.size(); }

 private:
  struct Open {
    TTF_Font* font = nullptr;  // a failed open stays null
    uint64_t used = 0;
  };
  TTF_Font* FontOf(int pixels, bool bold);

  bool started_ = false;
  bool ready_ = false;
  std::string files_[2];                      // regular, bold
  std::map<std::pair<bool, int>, Open> open_;  // by (bold, pixels)
  uint64_t uses_ = 0;
};

}  // namespace engine
