#pragma once
// PNG encoding of plain RGBA pixels, through zlib. It knows nothing of SDL, so that any pixel
// buffer can be written: a surface's, a renderer's read-back, our rasteriser's.
#include <cstdint>
#include <string>

namespace engine {

// A width x height image: `pitch` bytes from one row to the next, four bytes a pixel in the
// order red, green, blue, alpha, top row first.
struct RgbaPixels {
  const uint8_t* data = nullptr;
  int width = 0, height = 0;
  int pitch = 0;
};

// The whole PNG file, 8-bit RGB: screenshots are opaque, so alpha is dropped. zlib's fastest
// level, since a screenshot is taken while the game runs (BM_ScreenshotPng shows its cost on top
// of the frame's). Empty when the image has no pixels.
std::string EncodePng(const RgbaPixels& pixels);

// EncodePng written to `path` atomically (WriteFileAtomically): a failed write leaves no file
// behind, and an older one as it was. False with why in `error`.
bool WritePng(const std::string& path, const RgbaPixels& pixels, std::string* error);

}  // namespace engine
