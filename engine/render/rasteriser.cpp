#include "engine/render/rasteriser.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace engine {
namespace {

constexpr int kR = PixelBuffer::kRedShift, kG = PixelBuffer::kGreenShift, kB = PixelBuffer::kBlueShift;
constexpr uint32_t kOpaque = 0xFFu << PixelBuffer::kAlphaShift;

// x / 255 for x <= 65535 - 1, without a division, so that loops over pixels vectorise.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

inline uint32_t Opaque(uint32_t r, uint32_t g, uint32_t b) { return (r << kR) | (g << kG) | (b << kB) | kOpaque; }

// A pixel range [x0, x1) × [y0, y1) of the output.
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

Box ClipBox(const ClipRect& clip, int width, int height) {
  return {std::max(clip.x, 0), std::max(clip.y, 0), std::min(clip.x + clip.width, width),
          std::min(clip.y + clip.height, height)};
}

// ceil(v) held to [lo, hi]; infinities and NaN included.
inline int CeilWithin(float v, int lo, int hi) {
  if (!(v > static_cast<float>(lo))) return lo;
  if (!(v < static_cast<float>(hi))) return hi;
  return static_cast<int>(std::ceil(v));
}
inline int FloorWithin(float v, int lo, int hi) {
  if (!(v > static_cast<float>(lo))) return lo;
  if (!(v < static_cast<float>(hi))) return hi;
  return static_cast<int>(std::floor(v));
}

// One colour over a pixel by `mode`, alpha `a`; the source "replacing" the target with less
// than full alpha (an edge's coverage) mixes like a blend.
inline void Mix(uint32_t& pixel, uint32_t r, uint32_t g, uint32_t b, uint32_t a, BlendMode mode) {
  const uint32_t d = pixel;
  const uint32_t dr = (d >> kR) & 0xFF, dg = (d >> kG) & 0xFF, db = (d >> kB) & 0xFF;
  if (mode == BlendMode::kAdd) {
    pixel = Opaque(std::min<uint32_t>(255, dr + Div255(r * a)), std::min<uint32_t>(255, dg + Div255(g * a)),
                   std::min<uint32_t>(255, db + Div255(b * a)));
    return;
  }
  if (a >= 255) {
    pixel = Opaque(r, g, b);
    return;
  }
  const uint32_t inv = 255 - a;
  pixel = Opaque(Div255(r * a + dr * inv), Div255(g * a + dg * inv), Div255(b * a + db * inv));
}

// ---- Spans of per-vertex colour -------------------------------------------------------------

// Colours step along a span in 16.16 fixed point: whole numbers vectorise where floats
// converted pixel by pixel do not.
constexpr float kOne = 65536.0f;

struct Steps {
  int32_t start[4], step[4];  // r, g, b, a
};

// Sliver triangles have steep colour planes; they are held to a range that stays whole.
inline int32_t ToFixed(float v) {
  constexpr float kMost = 1073741824.0f;  // 2^30
  return static_cast<int32_t>(std::clamp(v * kOne, -kMost, kMost));
}

template <bool Clamp, typename Fixed>
inline uint32_t ToByte(Fixed v) {
  Fixed i = v >> 16;
  if constexpr (Clamp) i = i < 0 ? 0 : (i > 255 ? 255 : i);
  return static_cast<uint32_t>(i);
}

template <BlendMode Mode, bool Clamp>
void FillSpanAs(uint32_t* row, int count, const Steps& s) {
  // Spans that leave the range may run far past it: their sums get room to do so.
  using Fixed = std::conditional_t<Clamp, int64_t, int32_t>;
  Fixed r = s.start[0], g = s.start[1], b = s.start[2], a = s.start[3];
  const Fixed dr = s.step[0], dg = s.step[1], db = s.step[2], da = s.step[3];
  for (int x = 0; x < count; ++x, r += dr, g += dg, b += db, a += da) {
    const uint32_t sr = ToByte<Clamp>(r), sg = ToByte<Clamp>(g), sb = ToByte<Clamp>(b);
    if constexpr (Mode == BlendMode::kNone) {
      row[x] = Opaque(sr, sg, sb);
    } else {
      const uint32_t sa = ToByte<Clamp>(a);
      const uint32_t d = row[x];
      const uint32_t dr8 = (d >> kR) & 0xFF, dg8 = (d >> kG) & 0xFF, db8 = (d >> kB) & 0xFF;
      if constexpr (Mode == BlendMode::kAdd) {
        row[x] = Opaque(std::min<uint32_t>(255, dr8 + Div255(sr * sa)), std::min<uint32_t>(255, dg8 + Div255(sg * sa)),
                        std::min<uint32_t>(255, db8 + Div255(sb * sa)));
      } else {
        const uint32_t inv = 255 - sa;
        row[x] = Opaque(Div255(sr * sa + dr8 * inv), Div255(sg * sa + dg8 * inv), Div255(sb * sa + db8 * inv));
      }
    }
  }
}

// Colours are linear along a span, so when both ends lie inside 0..255 every pixel between
// them does too and needs no clamping.
template <BlendMode Mode>
void FillSpan(uint32_t* row, int count, const Steps& s) {
  bool inside = true;
  for (int k = 0; k < 4 && inside; ++k) {
    const int64_t first = s.start[k], last = first + static_cast<int64_t>(s.step[k]) * (count - 1);
    inside = std::min(first, last) >= 0 && std::max(first, last) < (256 << 16);
  }
  if (inside) FillSpanAs<Mode, false>(row, count, s);
  else FillSpanAs<Mode, true>(row, count, s);
}

// One colour over a whole span: the same sums as FillSpan makes pixel by pixel, worked out once.
template <BlendMode Mode>
void FillFlatSpan(uint32_t* from, uint32_t* to, const DrawColor& c) {
  const uint32_t sa = c.a;
  if constexpr (Mode == BlendMode::kNone) {
    std::fill(from, to, Opaque(c.r, c.g, c.b));
  } else if constexpr (Mode == BlendMode::kAdd) {
    const uint32_t ar = Div255(c.r * sa), ag = Div255(c.g * sa), ab = Div255(c.b * sa);
    for (uint32_t* p = from; p < to; ++p) {
      const uint32_t d = *p;
      *p = Opaque(std::min<uint32_t>(255, ((d >> kR) & 0xFF) + ar), std::min<uint32_t>(255, ((d >> kG) & 0xFF) + ag),
                  std::min<uint32_t>(255, ((d >> kB) & 0xFF) + ab));
    }
  } else {
    const uint32_t inv = 255 - sa;
    const uint32_t mr = c.r * sa, mg = c.g * sa, mb = c.b * sa;
    for (uint32_t* p = from; p < to; ++p) {
      const uint32_t d = *p;
      *p = Opaque(Div255(mr + ((d >> kR) & 0xFF) * inv), Div255(mg + ((d >> kG) & 0xFF) * inv),
                  Div255(mb + ((d >> kB) & 0xFF) * inv));
    }
  }
}

// ---- Triangles --------------------------------------------------------------------------

// An edge taken from its upper corner, so that the two triangles sharing it find the very same
// x on every row. E (distance from the edge, in pixels) is positive inside the triangle.
struct Edge {
  float topX, topY, dx, dy, slope, length, side;
  bool horizontal, lowerBound, smooth;
  float halfWidthX;  // how far 0.5 pixels across the edge reach along a row
  float XAt(float y) const { return topX + (y - topY) * slope; }
  float E(float x, float y) const { return ((x - topX) * dy - (y - topY) * dx) / length * side; }
};

Edge MakeEdge(const DrawVertex& a, const DrawVertex& b, const DrawVertex& opposite, bool smooth) {
  const bool down = a.y < b.y || (a.y == b.y && a.x < b.x);
  const DrawVertex& top = down ? a : b;
  const DrawVertex& bottom = down ? b : a;
  Edge e{};
  e.topX = top.x;
  e.topY = top.y;
  e.dx = bottom.x - top.x;
  e.dy = bottom.y - top.y;
  e.horizontal = !(e.dy > 0.0f);
  e.slope = e.horizontal ? 0.0f : e.dx / e.dy;
  e.length = std::sqrt(e.dx * e.dx + e.dy * e.dy);
  const float sideOfOpposite = (opposite.x - top.x) * e.dy - (opposite.y - top.y) * e.dx;
  e.side = sideOfOpposite > 0.0f ? 1.0f : -1.0f;
  e.lowerBound = e.side > 0.0f;
  e.smooth = smooth;
  e.halfWidthX = e.horizontal ? 0.0f : 0.5f * e.length / e.dy;
  return e;
}

struct Triangle {
  const DrawVertex* v[3];
  Edge edges[3];
  bool anySmooth = false;
  float minX, maxX, minY, maxY;
  // Planes over (x - x0, y - y0) for r, g, b, a, and texel u, v.
  float c0[4], cdx[4], cdy[4];
  float u0 = 0, udx = 0, udy = 0, v0 = 0, vdx = 0, vdy = 0;
  bool flat = false;
  bool ok = false;
};

Triangle SetUp(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, uint8_t outline,
               const TextureImage* texture) {
  Triangle t{};
  t.v[0] = &a, t.v[1] = &b, t.v[2] = &c;
  const float ex1 = b.x - a.x, ey1 = b.y - a.y, ex2 = c.x - a.x, ey2 = c.y - a.y;
  const float area = ex1 * ey2 - ex2 * ey1;
  if (!(std::fabs(area) > 1e-6f)) return t;  // also drops NaN corners
  t.edges[0] = MakeEdge(a, b, c, (outline & 1) != 0);
  t.edges[1] = MakeEdge(b, c, a, (outline & 2) != 0);
  t.edges[2] = MakeEdge(c, a, b, (outline & 4) != 0);
  t.anySmooth = outline != 0;
  t.minX = std::min({a.x, b.x, c.x});
  t.maxX = std::max({a.x, b.x, c.x});
  t.minY = std::min({a.y, b.y, c.y});
  t.maxY = std::max({a.y, b.y, c.y});
  auto plane = [&](float p0, float p1, float p2, float& start, float& dx, float& dy) {
    const float d1 = p1 - p0, d2 = p2 - p0;
    start = p0;
    dx = (d1 * ey2 - d2 * ey1) / area;
    dy = (d2 * ex1 - d1 * ex2) / area;
  };
  const DrawColor* colors[3] = {&a.color, &b.color, &c.color};
  plane(colors[0]->r, colors[1]->r, colors[2]->r, t.c0[0], t.cdx[0], t.cdy[0]);
  plane(colors[0]->g, colors[1]->g, colors[2]->g, t.c0[1], t.cdx[1], t.cdy[1]);
  plane(colors[0]->b, colors[1]->b, colors[2]->b, t.c0[2], t.cdx[2], t.cdy[2]);
  plane(colors[0]->a, colors[1]->a, colors[2]->a, t.c0[3], t.cdx[3], t.cdy[3]);
  t.flat = a.color == b.color && a.color == c.color;
  if (texture != nullptr) {
    const float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
    plane(a.u * w, b.u * w, c.u * w, t.u0, t.udx, t.udy);
    plane(a.v * h, b.v * h, c.v * h, t.v0, t.vdx, t.vdy);
  }
  t.ok = true;
  return t;
}

// Rows a triangle touches: those whose centre lies in it, and with smoothed edges those within
// half a pixel.
void TriangleRows(const Triangle& t, int& from, int& to, int lo, int hi) {
  const float grow = t.anySmooth ? 0.5f : 0.0f;
  from = CeilWithin(t.minY - grow - 0.5f, lo, hi);
  to = CeilWithin(t.maxY + grow - 0.5f, lo, hi);
}

// A texel of 0xRRGGBBAA, nearest to texel coordinates (u, v).
inline uint32_t Nearest(const TextureImage& texture, float u, float v) {
  const int x = std::clamp(static_cast<int>(std::floor(u)), 0, texture.width - 1);
  const int y = std::clamp(static_cast<int>(std::floor(v)), 0, texture.height - 1);
  return texture.pixels[static_cast<ptrdiff_t>(y) * texture.width + x];
}

// A pixel's colour from the triangle's planes at its centre, textured when there is a texture,
// with `coverage` (0..1) of the pixel covered.
inline void ShadePixel(const Triangle& t, const TextureImage* texture, float xc, float yc, float coverage,
                       BlendMode mode, uint32_t& pixel) {
  const float px = xc - t.v[0]->x, py = yc - t.v[0]->y;
  auto channel = [&](int k) {
    return static_cast<uint32_t>(std::clamp(t.c0[k] + t.cdx[k] * px + t.cdy[k] * py, 0.0f, 255.0f) + 0.5f);
  };
  uint32_t r = channel(0), g = channel(1), b = channel(2), a = channel(3);
  if (texture != nullptr) {
    const uint32_t texel = Nearest(*texture, t.u0 + t.udx * px + t.udy * py, t.v0 + t.vdx * px + t.vdy * py);
    r = Div255(r * (texel >> 24));
    g = Div255(g * ((texel >> 16) & 0xFF));
    b = Div255(b * ((texel >> 8) & 0xFF));
    a = Div255(a * (texel & 0xFF));
  }
  // A shape that replaces what is behind it does so wholly inside, and by coverage on its rim.
  if (mode == BlendMode::kNone && texture == nullptr) a = 255;
  a = static_cast<uint32_t>(static_cast<float>(a) * coverage + 0.5f);
  if (a > 0) Mix(pixel, r, g, b, a, mode);
}

template <BlendMode Mode>
void DrawTriangleRows(const Triangle& t, const TextureImage* texture, const Box& clip, int rowFrom, int rowTo,
                      PixelBuffer& out) {
  int from = 0, to = 0;
  TriangleRows(t, from, to, std::max(clip.y0, rowFrom), std::min(clip.y1, rowTo));
  const DrawVertex& v0 = *t.v[0];
  const DrawColor flatColor = v0.color;
  constexpr float kHuge = 1.0e30f;
  for (int y = from; y < to; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    // Pixel x is drawn when lo <= x + 0.5 < hi; fully covered when also loIn <= x + 0.5 < hiIn.
    float lo = -kHuge, hi = kHuge, loIn = -kHuge, hiIn = kHuge;
    bool empty = false, partialRow = false;
    for (const Edge& e : t.edges) {
      if (e.horizontal) {
        const float d = e.E(0.0f, py);  // the same all along the row
        if (e.smooth) {
          if (d <= -0.5f) empty = true;
          else if (d < 0.5f) partialRow = true;
        } else if (d < 0.0f || (d == 0.0f && e.side > 0.0f)) {
          // A centre on the edge belongs to the triangle below it.
          empty = true;
        }
        continue;
      }
      const float x = e.XAt(py);
      const float reach = e.smooth ? e.halfWidthX : 0.0f;
      if (e.lowerBound) {
        lo = std::max(lo, x - reach);
        loIn = std::max(loIn, x + reach);
      } else {
        hi = std::min(hi, x + reach);
        hiIn = std::min(hiIn, x - reach);
      }
    }
    if (empty) continue;
    if (t.anySmooth) {
      // Corners of smoothed edges reach no further than half a pixel past the triangle.
      lo = std::max(lo, t.minX - 0.5f);
      hi = std::min(hi, t.maxX + 0.5f);
    }
    const int x0 = CeilWithin(lo - 0.5f, clip.x0, clip.x1);
    const int x1 = CeilWithin(hi - 0.5f, clip.x0, clip.x1);
    if (x0 >= x1) continue;
    int in0 = x0, in1 = x1;
    if (t.anySmooth) {
      in0 = CeilWithin(loIn - 0.5f, x0, x1);
      in1 = CeilWithin(hiIn - 0.5f, x0, x1);
      if (partialRow || in0 >= in1) in0 = in1 = x1;
    }
    uint32_t* row = out.Row(y);
    // The rims: each pixel by how much of it the smoothed edges cover.
    auto rim = [&](int a, int b) {
      for (int x = a; x < b; ++x) {
        const float xc = static_cast<float>(x) + 0.5f;
        float coverage = 1.0f;
        for (const Edge& e : t.edges) {
          if (e.smooth) coverage *= std::clamp(e.E(xc, py) + 0.5f, 0.0f, 1.0f);
        }
        if (coverage > 0.0f) ShadePixel(t, texture, xc, py, coverage, Mode, row[x]);
      }
    };
    if (t.anySmooth) {
      rim(x0, in0);
      rim(in1, x1);
    }
    if (in0 >= in1) continue;
    if (texture != nullptr) {
      for (int x = in0; x < in1; ++x) ShadePixel(t, texture, static_cast<float>(x) + 0.5f, py, 1.0f, Mode, row[x]);
      continue;
    }
    if (t.flat) {
      FillFlatSpan<Mode>(row + in0, row + in1, flatColor);
      continue;
    }
    const float px = static_cast<float>(in0) + 0.5f - v0.x, pyy = py - v0.y;
    Steps steps;
    for (int k = 0; k < 4; ++k) {
      // Rounded as ShadePixel rounds, so rims and insides agree.
      steps.start[k] = ToFixed(t.c0[k] + t.cdx[k] * px + t.cdy[k] * pyy + 0.5f);
      steps.step[k] = ToFixed(t.cdx[k]);
    }
    FillSpan<Mode>(row + in0, in1 - in0, steps);
  }
}

// Calls `draw` with the blend mode as a compile-time constant, so each mode's loops are its own.
template <class Draw>
void ByMode(BlendMode mode, Draw&& draw) {
  switch (mode) {
    case BlendMode::kNone:
      draw(std::integral_constant<BlendMode, BlendMode::kNone>{});
      break;
    case BlendMode::kAdd:
      draw(std::integral_constant<BlendMode, BlendMode::kAdd>{});
      break;
    default:
      draw(std::integral_constant<BlendMode, BlendMode::kBlend>{});
      break;
  }
}

void DrawTriangle(const Triangle& t, const TextureImage* texture, BlendMode mode, const Box& clip, int rowFrom,
                  int rowTo, PixelBuffer& out) {
  ByMode(mode, [&](auto m) { DrawTriangleRows<decltype(m)::value>(t, texture, clip, rowFrom, rowTo, out); });
}

// ---- Upright rectangles ---------------------------------------------------------------------

// Two triangles (a, b, c) and (a, c, d) whose corners make an upright rectangle of one colour,
// with texture coordinates running along its sides.
struct Rect {
  float x0, y0, x1, y1;  // x0 < x1, y0 < y1
  float u0, v0, u1, v1;  // at (x0, y0) and (x1, y1)
  DrawColor color;
  bool smooth;
};

bool ReadRect(const DrawList& list, uint32_t first, Rect& out) {
  const uint32_t* i = list.indices.data() + first;
  if (i[3] != i[0] || i[4] != i[2]) return false;
  const size_t n = list.vertices.size();
  if (i[0] >= n || i[1] >= n || i[2] >= n || i[5] >= n) return false;
  const DrawVertex& a = list.vertices[i[0]];
  const DrawVertex& b = list.vertices[i[1]];
  const DrawVertex& c = list.vertices[i[2]];
  const DrawVertex& d = list.vertices[i[5]];
  if (!(a.color == b.color && a.color == c.color && a.color == d.color)) return false;
  const bool across = a.y == b.y && c.y == d.y && b.x == c.x && d.x == a.x && a.u == d.u && b.u == c.u &&
                      a.v == b.v && c.v == d.v;
  const bool down = a.x == b.x && c.x == d.x && b.y == c.y && d.y == a.y && a.u == b.u && c.u == d.u &&
                    a.v == d.v && b.v == c.v;
  if (!across && !down) return false;
  // a and c are opposite corners either way.
  const bool aLeft = a.x < c.x, aTop = a.y < c.y;
  out.x0 = aLeft ? a.x : c.x;
  out.x1 = aLeft ? c.x : a.x;
  out.y0 = aTop ? a.y : c.y;
  out.y1 = aTop ? c.y : a.y;
  out.u0 = aLeft ? a.u : c.u;
  out.u1 = aLeft ? c.u : a.u;
  out.v0 = aTop ? a.v : c.v;
  out.v1 = aTop ? c.v : a.v;
  if (!(out.x1 > out.x0 && out.y1 > out.y0)) return false;
  out.color = a.color;
  const size_t triangle = first / 3;
  const uint8_t e0 = triangle < list.outlines.size() ? list.outlines[triangle] : 0;
  const uint8_t e1 = triangle + 1 < list.outlines.size() ? list.outlines[triangle + 1] : 0;
  out.smooth = (e0 | e1) != 0;
  return true;
}

// Rows of an upright rectangle: those whose centre it holds, or, smoothed, all it touches.
void RectRows(const Rect& r, bool smooth, int& from, int& to, int lo, int hi) {
  if (smooth) {
    from = FloorWithin(r.y0, lo, hi);
    to = CeilWithin(r.y1, lo, hi);
  } else {
    from = CeilWithin(r.y0 - 0.5f, lo, hi);
    to = CeilWithin(r.y1 - 0.5f, lo, hi);
  }
}

// How much of pixel [p, p + 1) lies in [a, b).
inline float Overlap(int p, float a, float b) {
  const float lo = std::max(static_cast<float>(p), a), hi = std::min(static_cast<float>(p + 1), b);
  return std::clamp(hi - lo, 0.0f, 1.0f);
}

template <BlendMode Mode>
void FillRectRows(const Rect& r, const Box& clip, int rowFrom, int rowTo, PixelBuffer& out) {
  int from = 0, to = 0;
  RectRows(r, r.smooth, from, to, std::max(clip.y0, rowFrom), std::min(clip.y1, rowTo));
  if (!r.smooth) {
    const int x0 = CeilWithin(r.x0 - 0.5f, clip.x0, clip.x1), x1 = CeilWithin(r.x1 - 0.5f, clip.x0, clip.x1);
    if (x0 >= x1) return;
    for (int y = from; y < to; ++y) FillFlatSpan<Mode>(out.Row(y) + x0, out.Row(y) + x1, r.color);
    return;
  }
  // Smoothed: whole pixels inside, the rim by the share of each pixel it covers.
  const int x0 = FloorWithin(r.x0, clip.x0, clip.x1), x1 = CeilWithin(r.x1, clip.x0, clip.x1);
  const int in0 = CeilWithin(r.x0, x0, x1), in1 = std::max(in0, FloorWithin(r.x1, x0, x1));
  for (int y = from; y < to; ++y) {
    const float rowShare = Overlap(y, r.y0, r.y1);
    uint32_t* row = out.Row(y);
    auto rim = [&](int x) {
      const float share = rowShare * Overlap(x, r.x0, r.x1);
      const auto a = static_cast<uint32_t>(static_cast<float>(Mode == BlendMode::kNone ? 255 : r.color.a) * share + 0.5f);
      if (a > 0) Mix(row[x], r.color.r, r.color.g, r.color.b, a, Mode == BlendMode::kNone ? BlendMode::kBlend : Mode);
    };
    if (rowShare < 1.0f) {
      for (int x = x0; x < x1; ++x) rim(x);
      continue;
    }
    for (int x = x0; x < in0; ++x) rim(x);
    FillFlatSpan<Mode>(row + in0, row + in1, r.color);
    for (int x = in1; x < x1; ++x) rim(x);
  }
}

// A texel's colour tinted by `tint`, then over the pixel by `mode`.
template <BlendMode Mode, bool Tinted>
inline void PutTexel(uint32_t texel, const DrawColor& tint, uint32_t& pixel) {
  uint32_t a = texel & 0xFF;
  if constexpr (Tinted) a = Div255(a * tint.a);
  if (a == 0) return;
  uint32_t r = texel >> 24, g = (texel >> 16) & 0xFF, b = (texel >> 8) & 0xFF;
  if constexpr (Tinted) {
    r = Div255(r * tint.r);
    g = Div255(g * tint.g);
    b = Div255(b * tint.b);
  }
  Mix(pixel, r, g, b, a, Mode == BlendMode::kNone ? BlendMode::kBlend : Mode);
}

// Texels mixed by the 8-bit weights fx, fy of their right and lower neighbours, each colour
// weighted by its alpha, so that clear texels (whatever colour they hold) darken no rim.
struct Premultiplied {
  uint32_t r, g, b, a;
};
inline Premultiplied Bilinear(uint32_t t00, uint32_t t10, uint32_t t01, uint32_t t11, uint32_t fx, uint32_t fy) {
  const uint32_t w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy), w01 = (256 - fx) * fy, w11 = fx * fy;
  const uint32_t a00 = w00 * (t00 & 0xFF), a10 = w10 * (t10 & 0xFF), a01 = w01 * (t01 & 0xFF), a11 = w11 * (t11 & 0xFF);
  auto channel = [&](int shift) {
    const uint64_t sum = static_cast<uint64_t>(a00) * ((t00 >> shift) & 0xFF) + static_cast<uint64_t>(a10) * ((t10 >> shift) & 0xFF) +
                         static_cast<uint64_t>(a01) * ((t01 >> shift) & 0xFF) + static_cast<uint64_t>(a11) * ((t11 >> shift) & 0xFF);
    return static_cast<uint32_t>((sum + (255u << 15)) / (255u << 16));
  };
  return {channel(24), channel(16), channel(8), (a00 + a10 + a01 + a11 + (1u << 15)) >> 16};
}

// A premultiplied colour, tinted by `tint`, over the pixel by `mode`.
template <BlendMode Mode, bool Tinted>
inline void PutPremultiplied(Premultiplied c, const DrawColor& tint, uint32_t& pixel) {
  if constexpr (Tinted) {
    c.a = Div255(c.a * tint.a);
    c.r = Div255(Div255(c.r * tint.r) * tint.a);
    c.g = Div255(Div255(c.g * tint.g) * tint.a);
    c.b = Div255(Div255(c.b * tint.b) * tint.a);
  }
  if (c.a == 0) return;
  const uint32_t d = pixel;
  const uint32_t dr = (d >> kR) & 0xFF, dg = (d >> kG) & 0xFF, db = (d >> kB) & 0xFF;
  if constexpr (Mode == BlendMode::kAdd) {
    pixel = Opaque(std::min<uint32_t>(255, dr + c.r), std::min<uint32_t>(255, dg + c.g), std::min<uint32_t>(255, db + c.b));
  } else {
    const uint32_t inv = 255 - c.a;
    pixel = Opaque(std::min<uint32_t>(255, c.r + Div255(dr * inv)), std::min<uint32_t>(255, c.g + Div255(dg * inv)),
                   std::min<uint32_t>(255, c.b + Div255(db * inv)));
  }
}

template <BlendMode Mode, bool Tinted>
void CopyRectRows(const Rect& r, const TextureImage& texture, const Box& clip, int rowFrom, int rowTo,
                  PixelBuffer& out) {
  int from = 0, to = 0;
  RectRows(r, false, from, to, std::max(clip.y0, rowFrom), std::min(clip.y1, rowTo));
  const int x0 = CeilWithin(r.x0 - 0.5f, clip.x0, clip.x1), x1 = CeilWithin(r.x1 - 0.5f, clip.x0, clip.x1);
  if (x0 >= x1 || from >= to) return;
  const float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
  // Texels per pixel, and the texel under the first pixel's centre.
  const float du = (r.u1 - r.u0) * w / (r.x1 - r.x0), dv = (r.v1 - r.v0) * h / (r.y1 - r.y0);
  const float u = r.u0 * w + (static_cast<float>(x0) + 0.5f - r.x0) * du;
  const float v = r.v0 * h + (static_cast<float>(from) + 0.5f - r.y0) * dv;
  const int tw = texture.width, th = texture.height;
  const uint32_t* texels = texture.pixels;
  // Filtered only where a texel covers more than a pixel, which nearest texels would show as
  // steps; at one texel a pixel or less (glyphs, pictures at their size, sparks) the nearest
  // keeps them sharp and reads one texel instead of four.
  constexpr float kAlmostOne = 1.0f - 1.0f / 64.0f;
  const bool nearest = std::fabs(du) > kAlmostOne && std::fabs(dv) > kAlmostOne;
  const auto fdu = static_cast<int32_t>(du * kOne);
  for (int y = from; y < to; ++y) {
    uint32_t* row = out.Row(y);
    const float vy = v + static_cast<float>(y - from) * dv;
    if (nearest) {
      const int ty = std::clamp(static_cast<int>(std::floor(vy)), 0, th - 1);
      const uint32_t* line = texels + static_cast<ptrdiff_t>(ty) * tw;
      int64_t fu = static_cast<int64_t>(std::floor(u * kOne));
      for (int x = x0; x < x1; ++x, fu += fdu) {
        const int tx = std::clamp(static_cast<int>(fu >> 16), 0, tw - 1);
        PutTexel<Mode, Tinted>(line[tx], r.color, row[x]);
      }
      continue;
    }
    const float sy = vy - 0.5f;
    const int ty = static_cast<int>(std::floor(sy));
    const auto fy = static_cast<uint32_t>((sy - static_cast<float>(ty)) * 256.0f);
    const uint32_t* top = texels + static_cast<ptrdiff_t>(std::clamp(ty, 0, th - 1)) * tw;
    const uint32_t* bottom = texels + static_cast<ptrdiff_t>(std::clamp(ty + 1, 0, th - 1)) * tw;
    int64_t fu = static_cast<int64_t>(std::floor((u - 0.5f) * kOne));
    for (int x = x0; x < x1; ++x, fu += fdu) {
      const auto tx = static_cast<int>(fu >> 16);
      const auto fx = static_cast<uint32_t>((fu >> 8) & 0xFF);
      const int xa = std::clamp(tx, 0, tw - 1), xb = std::clamp(tx + 1, 0, tw - 1);
      PutPremultiplied<Mode, Tinted>(Bilinear(top[xa], top[xb], bottom[xa], bottom[xb], fx, fy), r.color, row[x]);
    }
  }
}

template <BlendMode Mode>
void DrawRectOf(const Rect& r, const TextureImage* texture, const Box& clip, int rowFrom, int rowTo,
                PixelBuffer& out) {
  if (texture == nullptr) {
    FillRectRows<Mode>(r, clip, rowFrom, rowTo, out);
    return;
  }
  const DrawColor& c = r.color;
  if (c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255) CopyRectRows<Mode, false>(r, *texture, clip, rowFrom, rowTo, out);
  else CopyRectRows<Mode, true>(r, *texture, clip, rowFrom, rowTo, out);
}

void DrawRect(const Rect& r, const TextureImage* texture, BlendMode mode, const Box& clip, int rowFrom, int rowTo,
              PixelBuffer& out) {
  ByMode(mode, [&](auto m) { DrawRectOf<decltype(m)::value>(r, texture, clip, rowFrom, rowTo, out); });
}

}  // namespace

void Rasteriser::SetBackdropCached(bool cached) {
  backdropCached_ = cached;
  lastBackdropKey_.clear();
}

void Rasteriser::Prepare(const DrawList& list, uint32_t fromCommand, uint32_t toCommand, Primitives& into) const {
  into.all.clear();
  const size_t bands = static_cast<size_t>((list.height + kBandRows - 1) / kBandRows);
  if (into.byBand.size() < bands) into.byBand.resize(bands);
  for (auto& band : into.byBand) band.clear();
  const size_t vertexCount = list.vertices.size();
  for (uint32_t c = fromCommand; c < toCommand; ++c) {
    const DrawCommand& command = list.commands[c];
    const Box clip = ClipBox(command.clip, list.width, list.height);
    if (clip.empty()) continue;
    const uint32_t end = std::min<uint32_t>(command.firstIndex + command.indexCount,
                                            static_cast<uint32_t>(list.indices.size()));
    for (uint32_t i = command.firstIndex; i + 2 < end;) {
      Primitive p;
      p.command = c;
      p.firstIndex = i;
      Rect rect;
      if (i + 5 < end && ReadRect(list, i, rect)) {
        p.rect = true;
        p.smooth = rect.smooth;
        p.color = rect.color;
        const float box[8] = {rect.x0, rect.y0, rect.x1, rect.y1, rect.u0, rect.v0, rect.u1, rect.v1};
        std::copy(box, box + 8, p.box);
        RectRows(rect, rect.smooth && command.texture == kNoTexture, p.rowFrom, p.rowTo, clip.y0, clip.y1);
        i += 6;
      } else {
        const uint32_t* k = list.indices.data() + i;
        i += 3;
        if (k[0] >= vertexCount || k[1] >= vertexCount || k[2] >= vertexCount) continue;
        const DrawVertex& a = list.vertices[k[0]];
        const DrawVertex& b = list.vertices[k[1]];
        const DrawVertex& d = list.vertices[k[2]];
        const bool smooth = p.firstIndex / 3 < list.outlines.size() && list.outlines[p.firstIndex / 3] != 0;
        const float grow = smooth ? 0.5f : 0.0f;
        p.rowFrom = CeilWithin(std::min({a.y, b.y, d.y}) - grow - 0.5f, clip.y0, clip.y1);
        p.rowTo = CeilWithin(std::max({a.y, b.y, d.y}) + grow - 0.5f, clip.y0, clip.y1);
      }
      if (p.rowFrom >= p.rowTo) continue;
      const auto at = static_cast<uint32_t>(into.all.size());
      into.all.push_back(p);
      for (int band = p.rowFrom / kBandRows; band <= (p.rowTo - 1) / kBandRows; ++band) {
        into.byBand[static_cast<size_t>(band)].push_back(at);
      }
    }
  }
}

void Rasteriser::DrawRows(const DrawList& list, const TextureTable& textures, const Primitives& primitives,
                          size_t band, PixelBuffer& into, int rowFrom, int rowTo) const {
  for (uint32_t at : primitives.byBand[band]) {
    const Primitive& p = primitives.all[at];
    const DrawCommand& command = list.commands[p.command];
    const TextureImage* texture = nullptr;
    if (command.texture != kNoTexture) {
      texture = textures.Find(command.texture);
      if (texture == nullptr) continue;  // a picture let go: nothing rather than a blank box
    }
    const Box clip = ClipBox(command.clip, list.width, list.height);
    if (p.rect) {
      const Rect rect{p.box[0], p.box[1], p.box[2], p.box[3], p.box[4], p.box[5], p.box[6], p.box[7], p.color, p.smooth};
      DrawRect(rect, texture, command.blend, clip, rowFrom, rowTo, into);
      continue;
    }
    const uint32_t* k = list.indices.data() + p.firstIndex;
    const uint8_t outline = p.firstIndex / 3 < list.outlines.size() ? list.outlines[p.firstIndex / 3] : 0;
    const Triangle t = SetUp(list.vertices[k[0]], list.vertices[k[1]], list.vertices[k[2]], outline, texture);
    if (t.ok) DrawTriangle(t, texture, command.blend, clip, rowFrom, rowTo, into);
  }
}

// Only triangles that reach the view change its pixels. Corners in view count at quarter
// pixels; corners outside count in steps of eight pixels, so the camera sliding along the
// planes (which nudges far-off corners by fractions of a pixel) leaves the kept backdrop as it
// is: such a nudge changes no colour in view by a whole level.
bool Rasteriser::BackdropChanged(const DrawList& list) {
  backdropKey_.clear();
  backdropKey_.push_back(static_cast<float>(list.width));
  backdropKey_.push_back(static_cast<float>(list.height));
  backdropKey_.push_back(static_cast<float>((list.clear.r << 16) | (list.clear.g << 8) | list.clear.b));
  const float w = static_cast<float>(list.width), h = static_cast<float>(list.height);
  const uint32_t end = std::min<uint32_t>(list.backdropCommands, static_cast<uint32_t>(list.commands.size()));
  for (uint32_t c = 0; c < end; ++c) {
    const DrawCommand& command = list.commands[c];
    backdropKey_.push_back(static_cast<float>(command.blend));
    for (uint32_t i = command.firstIndex; i + 2 < command.firstIndex + command.indexCount; i += 3) {
      const DrawVertex* t[3] = {&list.vertices[list.indices[i]], &list.vertices[list.indices[i + 1]],
                                &list.vertices[list.indices[i + 2]]};
      const float minX = std::min({t[0]->x, t[1]->x, t[2]->x}), maxX = std::max({t[0]->x, t[1]->x, t[2]->x});
      const float minY = std::min({t[0]->y, t[1]->y, t[2]->y}), maxY = std::max({t[0]->y, t[1]->y, t[2]->y});
      if (maxX < 0.0f || maxY < 0.0f || minX > w || minY > h) continue;
      for (const DrawVertex* v : t) {
        const bool inView = v->x >= -1.0f && v->y >= -1.0f && v->x <= w + 1.0f && v->y <= h + 1.0f;
        backdropKey_.push_back(inView ? std::floor(v->x * 4.0f) : 1.0e7f + std::floor(v->x / 8.0f));
        backdropKey_.push_back(inView ? std::floor(v->y * 4.0f) : 1.0e7f + std::floor(v->y / 8.0f));
        backdropKey_.push_back(static_cast<float>((v->color.r << 16) | (v->color.g << 8) | v->color.b));
        backdropKey_.push_back(static_cast<float>(v->color.a));
      }
    }
  }
  if (backdropKey_ == lastBackdropKey_) return false;
  lastBackdropKey_.assign(backdropKey_.begin(), backdropKey_.end());  // into the storage it has
  return true;
}

void Rasteriser::Draw(const DrawList& list, const TextureTable& textures, PixelBuffer& into) {
  into.Resize(list.width, list.height);
  if (list.width <= 0 || list.height <= 0) return;
  const uint32_t clear = Opaque(list.clear.r, list.clear.g, list.clear.b);
  const auto commandCount = static_cast<uint32_t>(list.commands.size());
  const uint32_t backdropEnd = std::min(list.backdropCommands, commandCount);
  Prepare(list, backdropEnd, commandCount, primitives_);
  bool copyBackdrop = false;
  if (backdropEnd > 0) {
    Prepare(list, 0, backdropEnd, backdropPrimitives_);
    if (backdropCached_) {
      if (BackdropChanged(list) || backdrop_.width() != list.width || backdrop_.height() != list.height) {
        ++backdropDraws_;
        backdrop_.Resize(list.width, list.height);
        std::fill(backdrop_.Row(0), backdrop_.Row(0) + static_cast<size_t>(list.width) * list.height, clear);
        for (int from = 0, band = 0; from < list.height; from += kBandRows, ++band) {
          DrawRows(list, textures, backdropPrimitives_, static_cast<size_t>(band), backdrop_, from,
                   std::min(from + kBandRows, list.height));
        }
      }
      copyBackdrop = true;
    } else {
      ++backdropDraws_;
    }
  }
  const size_t rowPixels = static_cast<size_t>(list.width);
  for (int from = 0, band = 0; from < list.height; from += kBandRows, ++band) {
    const int to = std::min(from + kBandRows, list.height);
    if (copyBackdrop) {
      std::memcpy(into.Row(from), backdrop_.Row(from), rowPixels * static_cast<size_t>(to - from) * 4);
    } else {
      std::fill(into.Row(from), into.Row(from) + rowPixels * static_cast<size_t>(to - from), clear);
      if (backdropEnd > 0) DrawRows(list, textures, backdropPrimitives_, static_cast<size_t>(band), into, from, to);
    }
    DrawRows(list, textures, primitives_, static_cast<size_t>(band), into, from, to);
  }
}

}  // namespace engine
