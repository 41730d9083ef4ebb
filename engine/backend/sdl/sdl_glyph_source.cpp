#include "engine/backend/sdl/sdl_glyph_source.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

namespace engine {

SdlGlyphSource::SdlGlyphSource(std::string regularFont, std::string boldFont)
    : files_{std::move(regularFont), std::move(boldFont)} {
  // SDL_ttf counts its starts, so this source ends only its own.
  started_ = TTF_Init() == 0;
  ready_ = started_ && FontOf(16, false) != nullptr;
}

SdlGlyphSource::~SdlGlyphSource() {
  for (auto& [key, open] : open_) {
    if (open.font != nullptr) TTF_CloseFont(open.font);
  }
  if (started_) TTF_Quit();
}

TTF_Font* SdlGlyphSource::FontOf(int pixels, bool bold) {
  auto found = open_.find({bold, pixels});
  if (found != open_.end()) {
    found->second.used = ++uses_;
    return found->second.font;
  }
  if (open_.size() >= kKeptFonts) {
    // The size asked for longest ago goes; it opens again when it is wanted again.
    auto oldest = std::min_element(open_.begin(), open_.end(),
                                   [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
    if (oldest->second.font != nullptr) TTF_CloseFont(oldest->second.font);
    open_.erase(oldest);
  }
  TTF_Font* font = nullptr;
  const std::string& file = files_[bold ? 1 : 0].empty() ? files_[0] : files_[bold ? 1 : 0];
  // Points at 72 dots per inch: the size is the em square in pixels.
  if (started_ && !file.empty()) font = TTF_OpenFont(file.c_str(), pixels);
  open_.emplace(std::make_pair(bold, pixels), Open{font, ++uses_});
  return font;
}

FontMetrics SdlGlyphSource::Font(int pixels, bool bold) {
  TTF_Font* font = FontOf(pixels, bold);
  if (font == nullptr) return {};
  return {TTF_FontAscent(font), TTF_FontHeight(font), TTF_FontLineSkip(font)};
}

GlyphMetrics SdlGlyphSource::Measure(char32_t codePoint, int pixels, bool bold) {
  TTF_Font* font = FontOf(pixels, bold);
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (font == nullptr || TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return {};
  GlyphMetrics metrics;
  metrics.advance = static_cast<float>(advance);
  if (maxX > minX && maxY > minY) metrics.box = {minX, -maxY, maxX - minX, maxY - minY};
  return metrics;
}

float SdlGlyphSource::Kerning(char32_t left, char32_t right, int pixels, bool bold) {
  TTF_Font* font = FontOf(pixels, bold);
  return font == nullptr ? 0.0f : static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, left, right));
}

void SdlGlyphSource::Rasterise(char32_t codePoint, int pixels, bool bold, const GlyphBox& box, uint8_t* coverage,
                               int stride) {
  for (int row = 0; row < box.height; ++row) std::memset(coverage + row * stride, 0, static_cast<size_t>(box.width));
  TTF_Font* font = FontOf(pixels, bold);
  if (font == nullptr) return;
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) return;
  // The glyph's surface is one line high with the baseline at the ascent; the pen sits where a
  // glyph reaching left of it still fits.
  int minX = 0;
  TTF_GlyphMetrics32(font, codePoint, &minX, nullptr, nullptr, nullptr, nullptr);
  const int penX = std::max(0, -minX), baseline = TTF_FontAscent(font);
  const SDL_PixelFormat& format = *surface->format;
  if (format.BytesPerPixel == 4 && SDL_LockSurface(surface) == 0) {
    for (int row = 0; row < box.height; ++row) {
      const int y = baseline + box.top + row;
      if (y < 0 || y >= surface->h) continue;
      const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                           static_cast<ptrdiff_t>(y) * surface->pitch);
      for (int column = 0; column < box.width; ++column) {
        const int x = penX + box.left + column;
        if (x >= 0 && x < surface->w) coverage[row * stride + column] = static_cast<uint8_t>(from[x] >> format.Ashift);
      }
    }
    SDL_UnlockSurface(surface);
  }
  SDL_FreeSurface(surface);
}

}  // namespace engine
