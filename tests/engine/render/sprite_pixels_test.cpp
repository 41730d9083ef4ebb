// A generated picture runs its generator once, on the first read of its pixels, and every
// reader sees them.
#include "engine/render/sprite_pixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SpritePixelsTest, TheGeneratorRunsOnceOnTheFirstRead) {
  engine::SpritePixels pixels;
  int runs = 0;
  pixels.SetGenerator(64, [&runs](std::vector<uint32_t>& out) {
    ++runs;
    for (uint32_t i = 0; i < 64; ++i) out.push_back(0x01020300u + i);
  });
  EXPECT_EQ(pixels.size(), 64u) << "the size is known before generating";
  EXPECT_FALSE(pixels.empty());
  EXPECT_EQ(runs, 0);
  const engine::SpritePixels& reader = pixels;
  EXPECT_EQ(reader.data()[63], 0x0102033Fu);
  EXPECT_EQ(pixels[0], 0x01020300u);
  EXPECT_EQ(runs, 1);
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
