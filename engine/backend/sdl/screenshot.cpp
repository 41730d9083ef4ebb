#include "engine/backend/sdl/screenshot.h"

#include <utility>

#include "engine/backend/sdl/font_files.h"
#include "engine/backend/sdl/png_writer.h"
#include "engine/backend/sdl/sdl_glyph_source.h"
#include "engine/services/ad_service.h"
#include "engine/services/house_ad_service.h"

namespace engine {
namespace {

bool Fail(std::string* error, std::string why) {
  if (error != nullptr) *error = std::move(why);
  return false;
}

}  // namespace

bool WriteScreenshot(const PixelBuffer& pixels, const std::string& path, std::string* error) {
  if (path.empty()) return Fail(error, "no file name given");
  if (pixels.width() <= 0 || pixels.height() <= 0) return Fail(error, "the screenshot has no pixels");
  return WritePng(path, RgbaPixels{pixels.data(), pixels.width(), pixels.height(), pixels.stride()}, error);
}

Screenshot::Screenshot(int width, int height) : width_(width), height_(height) {
  // Screenshots come seconds apart: a backdrop kept between them would only cost its memory.
  rasteriser_.SetBackdropCached(false);
}

Screenshot::~Screenshot() = default;

bool Screenshot::Take(const std::string& path, std::string* error) {
  if (path.empty()) return Fail(error, "no file name given");
  if (width_ <= 0 || height_ <= 0) return Fail(error, "the screenshot has no pixels");
  if (capture_ == nullptr) {
    glyphs_ = std::make_unique<SdlGlyphSource>(Fonts().regular, Fonts().bold);
    text_ = std::make_unique<GlyphTextLayout>(*glyphs_);
    capture_ = std::make_unique<SceneCapture>(text_.get());
  }
  // Our own ad's card is part of what a player would see.
  const auto* house = dynamic_cast<const HouseAdService*>(&AdService::Current());
  capture_->Capture(list_, width_, height_, house != nullptr ? &house->card() : nullptr);
  rasteriser_.Draw(list_, capture_->textures(), pixels_);
  return WriteScreenshot(pixels_, path, error);
}

bool TakeScreenshot(const std::string& path, int width, int height, std::string* error) {
  Screenshot screenshot(width, height);
  return screenshot.Take(path, error);
}

}  // namespace engine
