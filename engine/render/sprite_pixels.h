#pragma once
// The pixels of a generated picture (0xRRGGBBAA, row-major, top row first). They may be given
// as a generator instead, run on first use: a bundle's pictures then cost nothing until a menu
// or the renderer looks at them. Reading the size does not generate. Reading the pixels may
// happen on several threads at once (pictures are drawn off the main thread): the first
// reader generates them, the others wait for it. Changing them is for the owner alone.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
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
      pending_.store(false, std::memory_order_relaxed);
    }
    return *this;
  }

  // `count` pixels made by `generate` when first read; it must fill exactly that many.
  void SetGenerator(size_t count, Generator generate) {
    pixels_.clear();
    count_ = count;
    generate_ = std::move(generate);
    lazy_ = static_cast<bool>(generate_);
    pending_.store(lazy_, std::memory_order_release);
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
    // Once generated, a read costs one load.
    if (pending_.load(std::memory_order_acquire)) Generate();
    return pixels_;
  }
  void Generate() const {
    std::lock_guard<std::mutex> lock(generating_);
    if (!pending_.load(std::memory_order_relaxed)) return;
    Generator generate = std::move(generate_);
    generate_ = nullptr;
    pixels_.clear();
    generate(pixels_);
    pixels_.resize(count_);  // a generator that falls short leaves black, not a short picture
    pending_.store(false, std::memory_order_release);
  }

  mutable std::vector<uint32_t> pixels_;
  mutable Generator generate_;
  size_t count_ = 0;
  bool lazy_ = false;  // the size is count_, whether generated yet or not
  mutable std::atomic<bool> pending_{false};
  mutable std::mutex generating_;
};

}  // namespace engine
