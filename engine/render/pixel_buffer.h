#pragma once
// An image the engine owns: 8-bit R, G, B, A bytes in that order in memory, rows top first, so
// that a browser canvas (putImageData) and the PNG writer take it as it is. Our rasteriser draws
// frames into one; a backend only shows or writes it.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PixelBuffer {
 public:
  // Where each channel sits in a pixel read as one 32-bit word (R, G, B, A in memory).
  static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");
  static constexpr int kRedShift = 0, kGreenShift = 8, kBlueShift = 16, kAlphaShift = 24;

  int width() const { return width_; }
  int height() const { return height_; }
  // Bytes from one row to the next.
  int stride() const { return width_ * 4; }
  const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(pixels_.data()); }
  uint8_t* data() { return reinterpret_cast<uint8_t*>(pixels_.data()); }

  // The new pixels are undefined. Storage is kept when the image gets smaller, so resizing
  // back and forth costs no allocation and holds no more than the largest size asked for.
  void Resize(int width, int height) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  }

  uint32_t* Row(int y) { return pixels_.data() + static_cast<ptrdiff_t>(y) * width_; }
  const uint32_t* Row(int y) const { return pixels_.data() + static_cast<ptrdiff_t>(y) * width_; }
  uint32_t At(int x, int y) const { return Row(y)[x]; }

  static constexpr uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return (r << kRedShift) | (g << kGreenShift) | (b << kBlueShift) | (a << kAlphaShift);
  }

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
};

}  // namespace engine
