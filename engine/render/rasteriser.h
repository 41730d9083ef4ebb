#pragma once
// Our own rasteriser: draws a frame's draw list into an engine pixel buffer, with no backend in
// sight. Triangles carry per-vertex colours and may be textured; upright rectangles (sparks,
// sprites, interface images, glyphs) take a quicker path. Outline edges are smoothed by how much
// of each pixel they cover; inner edges follow the top-left rule, so the triangles of a shape
// meet without gaps or pixels blended twice. The frame is drawn a band of rows at a time, so a
// band stays in the processor's cache while every shape lands on it. The frame is opaque:
// every pixel's alpha is 255.
#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/texture_table.h"

namespace engine {

class Rasteriser {
 public:
  // Resizes `into` to the list's size and draws the list over its clear colour.
  void Draw(const DrawList& list, const TextureTable& textures, PixelBuffer& into);

  // Whether the backdrop is kept as an image and copied while it does not change (the default;
  // BM_RenderFrameBackdropDrawn shows what it saves), or drawn into every frame, as for
  // screenshots taken seconds apart, between which a kept backdrop would only hold memory.
  void SetBackdropCached(bool cached);
  // How often the backdrop was drawn anew.
  int backdropDraws() const { return backdropDraws_; }
  // Rows drawn at a time.
  static constexpr int kBandRows = 64;

  // One triangle or upright rectangle of the list, with the rows it touches.
  struct Primitive {
    uint32_t command = 0;
    uint32_t firstIndex = 0;  // of its (first) triangle
    int rowFrom = 0, rowTo = 0;
    bool rect = false;
    // A rectangle's corners and texture coordinates: x0, y0, x1, y1, u0, v0, u1, v1.
    float box[8] = {};
    DrawColor color;
    bool smooth = false;
  };
  // Primitives in list order, and for each band of rows those that touch it.
  struct Primitives {
    std::vector<Primitive> all;
    std::vector<std::vector<uint32_t>> byBand;
  };

 private:
  // The primitives of commands [fromCommand, toCommand).
  void Prepare(const DrawList& list, uint32_t fromCommand, uint32_t toCommand, Primitives& into) const;
  // Band `band` of the primitives, within rows [rowFrom, rowTo).
  void DrawRows(const DrawList& list, const TextureTable& textures, const Primitives& primitives, size_t band,
                PixelBuffer& into, int rowFrom, int rowTo) const;
  bool BackdropChanged(const DrawList& list);

  Primitives primitives_, backdropPrimitives_;
  bool backdropCached_ = true;
  PixelBuffer backdrop_;
  std::vector<float> backdropKey_, lastBackdropKey_;
  int backdropDraws_ = 0;
};

}  // namespace engine
