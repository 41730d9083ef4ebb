#pragma once
// The pixels of a generated picture (0xRRGGBBAA, row-major, top row first). They may be given
// as a generator instead, run on first use: a bundle's pictures then cost nothing until a menu
// or the renderer looks at them. Reading the size does not generate. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class SpritePixels {
 public:
  using Generator = std::function<void(std::vector<uint32_t>& out)>;

  // `count` pixels made by `generate` when first read; it must fill exactly that many.
  void SetGenerator(size_t count, Generator generate) {
    pixels_.clear();
    count_ = count;
    generate_ = std::move(generate);
  }

  size_t size() const { return generate_ ? count_ : pixels_.size(); }
  bool empty() const { return size() == 0; }
  void resize(size_t n) { Generated().resize(n); }

  const uint32_t* data() const { return Generated().data(); }
  uint32_t* data() { return Generated().data(); }
  const uint32_t& operator[](size_t i) const { return Generated()[i]; }
  uint32_t& operator[](size_t i) { return Generated()[i]; }
  const uint32_t* begin() const { return data(); }
  const uint32_t* end() const { return data() + size(); }

 private:
  std::vector<uint32_t>& Generated() const {
    if (generate_) {
      Generator generate = std::move(generate_);
      generate_ = nullptr;
      pixels_.clear();
      generate(pixels_);
      pixels_.resize(count_);  // a generator that falls short leaves black, not a short picture
    }
    return pixels_;
  }

  mutable std::vector<uint32_t> pixels_;
  mutable Generator generate_;
  size_t count_ = 0;
};

}  // namespace engine
