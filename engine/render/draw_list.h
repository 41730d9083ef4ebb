#pragma once
// One frame's drawing as plain data, for every backend: vertices and indices in two arrays and an
// ordered list of commands, each a blend mode, a texture, a clip rectangle and a run of indices.
// It is captured from the scene with no backend in sight; a backend only consumes it. The arrays
// are cleared, not freed, every frame, so a steady frame allocates nothing.
#include <cstdint>
#include <vector>

namespace engine {

enum class BlendMode : uint8_t {
  kNone,   // the source replaces the target
  kBlend,  // mixed by the source's alpha
  kAdd,    // the source's colour times its alpha is added
};

// A texture known to the frame's texture table (`TextureTable`); kNoTexture draws flat colour.
using TextureId = int32_t;
constexpr TextureId kNoTexture = -1;

// 8-bit channels, straight (not premultiplied) alpha.
struct DrawColor {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(const DrawColor&, const DrawColor&) = default;
};

// Output pixels, origin top-left, y down; texture coordinates 0..1 over the texture.
struct DrawVertex {
  float x = 0.0f, y = 0.0f;
  float u = 0.0f, v = 0.0f;
  DrawColor color;
};

// Output pixels [x, x + width) × [y, y + height), origin top-left.
struct ClipRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const ClipRect&, const ClipRect&) = default;
};

struct DrawCommand {
  BlendMode blend = BlendMode::kBlend;
  TextureId texture = kNoTexture;
  ClipRect clip;
  uint32_t firstIndex = 0;  // into DrawList::indices; a multiple of 3 triangles follow
  uint32_t indexCount = 0;
};

class DrawList {
 public:
  int width = 0, height = 0;  // the output this list was captured for
  DrawColor clear{0, 0, 0, 255};
  std::vector<DrawVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<DrawCommand> commands;
  // One per triangle: which of its edges are a shape's outline (bit 0: first corner to second,
  // bit 1: second to third, bit 2: third to first). Our rasteriser smooths those by coverage;
  // edges shared inside a shape stay hard, so that its triangles meet without a seam.
  std::vector<uint8_t> outlines;
  // The first `backdropCommands` commands are the backdrop: opaque, behind everything else and
  // mostly the same from one frame to the next, so that a backend may keep their pixels.
  uint32_t backdropCommands = 0;

  void Clear(int outputWidth, int outputHeight, DrawColor clearColor) {
    width = outputWidth;
    height = outputHeight;
    clear = clearColor;
    vertices.clear();
    indices.clear();
    commands.clear();
    outlines.clear();
    backdropCommands = 0;
  }

  // The first vertex that the next AddTriangles' indices count from.
  uint32_t NextVertex() const { return static_cast<uint32_t>(vertices.size()); }

  // Appends `count` indices (absolute, into `vertices`) drawn with this state; merges with the
  // last command when its state is the same. `edges` (count / 3 of them, or null for none)
  // say which edges of each triangle are outline (see `outlines`).
  void AddTriangles(BlendMode blend, TextureId texture, const ClipRect& clip, const uint32_t* first, uint32_t count,
                    const uint8_t* edges = nullptr) {
    if (count == 0) return;
    uint32_t at = static_cast<uint32_t>(indices.size());
    indices.insert(indices.end(), first, first + count);
    // Lists filled without outlines before this call get theirs now, so each triangle has one.
    outlines.resize(at / 3, 0);
    if (edges != nullptr) outlines.insert(outlines.end(), edges, edges + count / 3);
    else outlines.resize(outlines.size() + count / 3, 0);
    if (!commands.empty()) {
      DrawCommand& last = commands.back();
      if (last.blend == blend && last.texture == texture && last.clip == clip &&
          last.firstIndex + last.indexCount == at) {
        last.indexCount += count;
        return;
      }
    }
    commands.push_back(DrawCommand{blend, texture, clip, at, count});
  }
};

}  // namespace engine
