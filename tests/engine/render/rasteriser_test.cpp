#include "engine/render/rasteriser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/math.h"

namespace {

using engine::BlendMode;
using engine::DrawColor;
using engine::DrawList;
using engine::DrawVertex;
using engine::PixelBuffer;

constexpr DrawColor kBlack{0, 0, 0, 255};

struct Rgba {
  int r, g, b, a;
};

Rgba At(const PixelBuffer& buffer, int x, int y) {
  const uint8_t* p = buffer.data() + y * buffer.stride() + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

// A list of `width` × `height` over black, with helpers that add shapes as the capture does.
class RasteriserTest : public ::testing::Test {
 protected:
  void Start(int width, int height, DrawColor clear = kBlack) { list_.Clear(width, height, clear); }
  engine::ClipRect Whole() const { return {0, 0, list_.width, list_.height}; }
  // A convex polygon as a fan; `smooth` marks its own edges as outline.
  void Polygon(const std::vector<engine::Vector2>& points, DrawColor color, BlendMode blend, bool smooth,
               engine::ClipRect clip = {}) {
    const uint32_t base = list_.NextVertex();
    for (const auto& p : points) list_.vertices.push_back({p.x, p.y, 0.0f, 0.0f, color});
    std::vector<uint32_t> indices;
    std::vector<uint8_t> edges;
    const auto n = static_cast<uint32_t>(points.size());
    for (uint32_t i = 1; i + 1 < n; ++i) {
      indices.insert(indices.end(), {base, base + i, base + i + 1});
      edges.push_back(static_cast<uint8_t>(smooth ? (i == 1 ? 1 : 0) | 2 | (i + 2 == n ? 4 : 0) : 0));
    }
    list_.AddTriangles(blend, engine::kNoTexture, clip.width > 0 ? clip : Whole(), indices.data(),
                       static_cast<uint32_t>(indices.size()), edges.data());
  }
  void Quad(float x0, float y0, float x1, float y1, DrawColor color, BlendMode blend, engine::TextureId texture,
            bool smooth = false, float u1 = 1.0f, float v1 = 1.0f) {
    const uint32_t base = list_.NextVertex();
    list_.vertices.push_back({x0, y0, 0.0f, 0.0f, color});
    list_.vertices.push_back({x1, y0, u1, 0.0f, color});
    list_.vertices.push_back({x1, y1, u1, v1, color});
    list_.vertices.push_back({x0, y1, 0.0f, v1, color});
    const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    const uint8_t edges[2] = {static_cast<uint8_t>(smooth ? 3 : 0), static_cast<uint8_t>(smooth ? 6 : 0)};
    list_.AddTriangles(blend, texture, Whole(), quad, 6, edges);
  }
  const PixelBuffer& Draw() {
    rasteriser_.Draw(list_, textures_, buffer_);
    return buffer_;
  }
  // The sum of one channel over the frame, in pixels of full intensity.
  double Sum(int channel) const {
    double sum = 0.0;
    for (int y = 0; y < buffer_.height(); ++y) {
      for (int x = 0; x < buffer_.width(); ++x) sum += buffer_.data()[y * buffer_.stride() + x * 4 + channel];
    }
    return sum / 255.0;
  }

  DrawList list_;
  engine::TextureTable textures_;
  engine::Rasteriser rasteriser_;
  PixelBuffer buffer_;
};

TEST_F(RasteriserTest, BufferIsOpaqueRgbaBytesInMemoryOrder) {
  Start(3, 2, DrawColor{10, 20, 30, 40});
  Quad(1.0f, 0.0f, 2.0f, 2.0f, DrawColor{200, 100, 50, 255}, BlendMode::kNone, engine::kNoTexture);
  const PixelBuffer& out = Draw();
  ASSERT_EQ(out.width(), 3);
  ASSERT_EQ(out.height(), 2);
  EXPECT_EQ(out.stride(), 12);
  const uint8_t* p = out.data();
  EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]}),
            (std::vector<int>{10, 20, 30, 255, 200, 100, 50, 255}));
}

// A translucent square of two triangles, hard-edged or smoothed, lands on every pixel inside
// once: no gap and no pixel blended twice along the shared diagonal, and smoothing changes
// only the rim.
TEST_F(RasteriserTest, TrianglesOfAShapeMeetWithoutGapsOrDoubleBlending) {
  for (bool smooth : {false, true}) {
    SCOPED_TRACE(smooth ? "smoothed" : "hard");
    Start(40, 40);
    Polygon({{5.3f, 4.7f}, {33.6f, 6.1f}, {31.2f, 35.4f}, {6.8f, 33.9f}}, DrawColor{255, 255, 255, 128},
            BlendMode::kBlend, smooth);
    const PixelBuffer& out = Draw();
    for (int y = 9; y < 31; ++y) {
      for (int x = 9; x < 30; ++x) ASSERT_EQ(At(out, x, y).r, 128) << x << "," << y;
    }
    EXPECT_EQ(At(out, 2, 2).r, 0);
    EXPECT_EQ(At(out, 37, 37).r, 0);
  }
}

// A smoothed disc covers each rim pixel by its share: the light it adds is the disc's area,
// and its rim has in-between levels where a hard one has none. It crosses a band of rows.
TEST_F(RasteriserTest, SmoothedEdgesCoverPixelsByTheirShare) {
  const float radius = 21.3f, cx = 30.4f, cy = engine::Rasteriser::kBandRows + 0.6f;
  std::vector<engine::Vector2> disc;
  for (int i = 0; i < 96; ++i) {
    const float a = static_cast<float>(i) * 6.2831853f / 96.0f;
    disc.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
  }
  const double area = 0.5 * 96 * radius * radius * std::sin(6.2831853 / 96);
  for (bool smooth : {false, true}) {
    SCOPED_TRACE(smooth ? "smoothed" : "hard");
    Start(64, 2 * engine::Rasteriser::kBandRows);
    Polygon(disc, DrawColor{255, 0, 0, 255}, BlendMode::kNone, smooth);
    Draw();
    EXPECT_NEAR(Sum(0), area, smooth ? area * 0.002 : area * 0.02);
    int between = 0;
    for (int y = 0; y < buffer_.height(); ++y) {
      for (int x = 0; x < buffer_.width(); ++x) {
        const int r = At(buffer_, x, y).r;
        between += r > 0 && r < 255 ? 1 : 0;
      }
    }
    if (smooth) EXPECT_GT(between, 100) << "the rim is graded";
    else EXPECT_EQ(between, 0);
  }
}

TEST_F(RasteriserTest, BlendModesMixAddAndReplaceWithinTheClip) {
  struct Case {
    BlendMode blend;
    DrawColor color;
    Rgba expected;
  };
  const Case cases[] = {
      {BlendMode::kNone, {10, 20, 30, 40}, {10, 20, 30, 255}},
      {BlendMode::kBlend, {200, 0, 100, 128}, {150, 49, 100, 255}},
      {BlendMode::kAdd, {200, 255, 0, 128}, {200, 228, 100, 255}},
  };
  for (const Case& c : cases) {
    Start(8, 8, DrawColor{100, 100, 100, 255});
    Polygon({{0, 0}, {8, 0}, {8, 8}, {0, 8}}, c.color, c.blend, false, engine::ClipRect{2, 3, 4, 2});
    const PixelBuffer& out = Draw();
    const Rgba inside = At(out, 3, 4), outside = At(out, 1, 4), below = At(out, 3, 5);
    EXPECT_EQ(inside.r, c.expected.r);
    EXPECT_EQ(inside.g, c.expected.g);
    EXPECT_EQ(inside.b, c.expected.b);
    EXPECT_EQ(inside.a, 255);
    EXPECT_EQ(outside.r, 100);
    EXPECT_EQ(below.g, 100);
  }
}

// Pictures on upright rectangles: one texel a pixel copies them exactly; scaled up they are
// filtered, so a hard texel edge turns into a ramp; a tint multiplies; a picture let go draws
// nothing rather than a blank box.
TEST_F(RasteriserTest, PicturesAreCopiedTintedAndFilteredWhenScaled) {
  // 2 × 1: opaque red, then transparent.
  const engine::TextureId picture = textures_.Add({0xFF0000FFu, 0x00000000u}, 2, 1);
  Start(40, 10);
  Quad(3.0f, 0.0f, 5.0f, 1.0f, DrawColor{255, 255, 255, 255}, BlendMode::kBlend, picture);
  Quad(3.0f, 2.0f, 5.0f, 3.0f, DrawColor{255, 255, 255, 128}, BlendMode::kBlend, picture);
  Quad(0.0f, 4.0f, 40.0f, 5.0f, DrawColor{255, 255, 255, 255}, BlendMode::kBlend, picture);
  Quad(0.0f, 6.0f, 40.0f, 10.0f, DrawColor{255, 255, 255, 255}, BlendMode::kBlend, picture + 1);
  const PixelBuffer& out = Draw();
  EXPECT_EQ(At(out, 3, 0).r, 255);
  EXPECT_EQ(At(out, 4, 0).r, 0);
  EXPECT_EQ(At(out, 3, 2).r, 128);
  int ramp = 0;
  for (int x = 0; x < 40; ++x) {
    const int r = At(out, x, 4).r;
    ramp += r > 20 && r < 235 ? 1 : 0;
  }
  EXPECT_EQ(At(out, 1, 4).r, 255);
  EXPECT_EQ(At(out, 38, 4).r, 0);
  EXPECT_GT(ramp, 8) << "scaled twenty times, the edge is a ramp";
  EXPECT_EQ(At(out, 20, 8).r, 0) << "no picture under that id";
}

// The backdrop is kept as a picture while it stays the same, drawn anew when it changes, and
// looks the same either way.
TEST_F(RasteriserTest, BackdropIsDrawnAgainOnlyWhenItChanges) {
  auto frame = [&](DrawColor top) {
    Start(30, 30);
    const uint32_t base = list_.NextVertex();
    list_.vertices.push_back({0, 0, 0, 0, top});
    list_.vertices.push_back({30, 0, 0, 0, top});
    list_.vertices.push_back({30, 30, 0, 0, DrawColor{0, 0, 255, 255}});
    list_.vertices.push_back({0, 30, 0, 0, DrawColor{0, 0, 255, 255}});
    const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    list_.AddTriangles(BlendMode::kNone, engine::kNoTexture, Whole(), quad, 6);
    list_.backdropCommands = 1;
    Polygon({{10, 10}, {20, 10}, {20, 20}}, DrawColor{0, 255, 0, 255}, BlendMode::kNone, false);
  };
  frame({255, 0, 0, 255});
  Draw();
  const std::vector<uint8_t> first(buffer_.data(), buffer_.data() + 30 * 30 * 4);
  frame({255, 0, 0, 255});
  Draw();
  EXPECT_EQ(rasteriser_.backdropDraws(), 1);
  EXPECT_EQ(std::vector<uint8_t>(buffer_.data(), buffer_.data() + 30 * 30 * 4), first);
  frame({200, 0, 0, 255});
  Draw();
  EXPECT_EQ(rasteriser_.backdropDraws(), 2);
  EXPECT_LT(At(buffer_, 15, 0).r, 205);

  engine::Rasteriser uncached;
  uncached.SetBackdropCached(false);
  frame({255, 0, 0, 255});
  PixelBuffer drawn;
  uncached.Draw(list_, textures_, drawn);
  EXPECT_EQ(std::vector<uint8_t>(drawn.data(), drawn.data() + 30 * 30 * 4), first);
}

}  // namespace
