// Generated pictures are read by the main thread and by the picture thread: the generator runs
// once, and every reader sees its pixels.
#include "engine/render/sprite_pixels.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

TEST(SpritePixelsTest, ReadersOnSeveralThreadsAtOnceGenerateOnceAndSeeTheSamePixels) {
  engine::SpritePixels pixels;
  std::atomic<int> runs{0};
  pixels.SetGenerator(64, [&runs](std::vector<uint32_t>& out) {
    ++runs;
    // Slow enough that the other readers arrive while it runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (uint32_t i = 0; i < 64; ++i) out.push_back(0x01020300u + i);
  });
  EXPECT_EQ(pixels.size(), 64u) << "the size is known before generating";
  EXPECT_EQ(runs.load(), 0);

  constexpr int kReaders = 4;
  std::atomic<int> ready{0};
  std::vector<uint32_t> seen(kReaders);
  std::vector<std::thread> readers;
  for (int i = 0; i < kReaders; ++i) {
    readers.emplace_back([&, i] {
      ++ready;
      while (ready.load() < kReaders) std::this_thread::yield();
      const engine::SpritePixels& shared = pixels;
      seen[static_cast<size_t>(i)] = shared.data()[63];
    });
  }
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(runs.load(), 1);
  for (uint32_t last : seen) EXPECT_EQ(last, 0x0102033Fu);
  EXPECT_EQ(pixels.size(), 64u);
}

TEST(SpritePixelsTest, AShortGeneratorLeavesBlackAndACopyHoldsThePixels) {
  engine::SpritePixels pixels;
  pixels.SetGenerator(4, [](std::vector<uint32_t>& out) { out.assign({7u, 8u}); });
  const engine::SpritePixels copy = pixels;
  ASSERT_EQ(copy.size(), 4u);
  EXPECT_EQ(copy[1], 8u);
  EXPECT_EQ(copy[3], 0u);
  EXPECT_EQ(pixels[0], 7u);
}

}  // namespace
