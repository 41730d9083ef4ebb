#pragma once
// The pixels of a generated picture (0xRRGGBBAA, row-major, top row first). They may be given
// as a generator instead, run on first use: a bundle's pictures then cost nothing until a menu
// or the renderer looks at them. Reading the size does not generate; the first read of the
// pixels does, on the game's thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class SpritePixels {
 public:
  using Generator = std::function<void(std::vector<uint32_t>& out)>;

  SpritePixels() = default;
  // A copy gets the pixels, generated first if need be.
  SpritePixels(const SpritePixels& other) : pixels_(other.Generated()) {}
  SpritePixels& operator=(const SpritePixels& other) {
    if (this != &other) {
      std::vector<uint32_t> pixels = other.Generated();
      pixels_ = std::move(pixels);
      generate_ = nullptr;
      lazy_ = false;
    }
    return *this;
  }

  // `count` pixels made by `generate` when first read; it must fill exactly that many.
  void SetGenerator(size_t count, Generator generate) {
    pixels_.clear();
    count_ = count;
    generate_ = std::move(generate);
    lazy_ = static_cast<bool>(generate_);
  }

  size_t size() const { return lazy_ ? count_ : pixels_.size(); }
  bool empty() const { return size() == 0; }
  void resize(size_t n) {
    Generated().resize(n);
    lazy_ = false;
  }

  const uint32_t* data() const { return Generated().data(); }
  uint32_t* data() { return Generated().data(); }
  const uint32_t& operator[](size_t i) const { return Generated()[i]; }
  uint32_t& operator[](size_t i) { return Generated()[i]; }
  const uint32_t* begin() const { return data(); }
  const uint32_t* end() const { return data() + size(); }

 private:
  std::vector<uint32_t>& Generated() const {
    if (generate_) Generate();
    return pixels_;
  }
  void Generate() const {
    Generator generate = std::move(generate_);
    generate_ = nullptr;
    pixels_.clear();
    generate(pixels_);
    pixels_.resize(count_);  // a generator that falls short leaves black, not a short picture
  }

  mutable std::vector<uint32_t> pixels_;
  mutable Generator generate_;
  size_t count_ = 0;
  bool lazy_ = false;  // the size is count_, whether generated yet or not
};

}  // namespace engine
