#include "engine/backend/sdl/surface_rasteriser.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdint>
#include <type_traits>

namespace engine {
namespace {

struct Channels {
  int r, g, b, a;  // shifts
  uint32_t alphaMask;
};

struct Edge {
  // Ordered top to bottom, so that a shared edge gives both triangles the very same x per row.
  float x0, y0, y1, slope;
  float XAt(float y) const { return x0 + (y - y0) * slope; }
};

Edge MakeEdge(const SDL_FPoint& a, const SDL_FPoint& b) {
  const bool down = a.y < b.y || (a.y == b.y && a.x < b.x);
  const SDL_FPoint& top = down ? a : b;
  const SDL_FPoint& bottom = down ? b : a;
  // A flat edge is never crossed by a row's centre, so its slope is never used.
  const float slope = bottom.y > top.y ? (bottom.x - top.x) / (bottom.y - top.y) : 0.0f;
  return {top.x, top.y, bottom.y, slope};
}

// x / 255 for x <= 65535 - 1, without a division, so that loops over pixels vectorise.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Colours step along a span in 16.16 fixed point: whole numbers vectorise where floats
// converted pixel by pixel do not.
constexpr float kOne = 65536.0f;

template <bool Clamp, typename Fixed>
inline uint32_t ToByte(Fixed v) {
  Fixed i = v >> 16;
  if constexpr (Clamp) i = i < 0 ? 0 : (i > 255 ? 255 : i);
  return static_cast<uint32_t>(i);
}

struct Steps {
  int32_t start[4], step[4];  // r, g, b, a
};

// Sliver triangles have steep colour planes; they are held to a range that stays whole.
inline int32_t ToFixed(float v) {
  constexpr float kMost = 1073741824.0f;  // 2^30
  return static_cast<int32_t>(std::clamp(v * kOne, -kMost, kMost));
}

template <SDL_BlendMode Mode, bool Clamp>
void FillSpanAs(uint32_t* row, int count, const Steps& s, const Channels& ch) {
  const int rs = ch.r, gs = ch.g, bs = ch.b, as = ch.a;
  const uint32_t alphaMask = ch.alphaMask;
  // Spans that leave the range may run far past it: their sums get room to do so.
  using Fixed = std::conditional_t<Clamp, int64_t, int32_t>;
  Fixed r = s.start[0], g = s.start[1], b = s.start[2], a = s.start[3];
  const Fixed dr = s.step[0], dg = s.step[1], db = s.step[2], da = s.step[3];
  for (int x = 0; x < count; ++x, r += dr, g += dg, b += db, a += da) {
    const uint32_t sr = ToByte<Clamp>(r), sg = ToByte<Clamp>(g), sb = ToByte<Clamp>(b);
    if constexpr (Mode == SDL_BLENDMODE_NONE) {
      row[x] = (sr << rs) | (sg << gs) | (sb << bs) | alphaMask;
    } else {
      const uint32_t sa = ToByte<Clamp>(a);
      const uint32_t d = row[x];
      const uint32_t dr8 = (d >> rs) & 0xFF, dg8 = (d >> gs) & 0xFF, db8 = (d >> bs) & 0xFF;
      if constexpr (Mode == SDL_BLENDMODE_ADD) {
        const uint32_t nr = std::min<uint32_t>(255, dr8 + Div255(sr * sa));
        const uint32_t ng = std::min<uint32_t>(255, dg8 + Div255(sg * sa));
        const uint32_t nb = std::min<uint32_t>(255, db8 + Div255(sb * sa));
        row[x] = (nr << rs) | (ng << gs) | (nb << bs) | (d & alphaMask);
      } else {
        const uint32_t inv = 255 - sa;
        const uint32_t nr = Div255(sr * sa + dr8 * inv);
        const uint32_t ng = Div255(sg * sa + dg8 * inv);
        const uint32_t nb = Div255(sb * sa + db8 * inv);
        const uint32_t da8 = alphaMask != 0 ? (d >> as) & 0xFF : 255;
        const uint32_t na = sa + Div255(da8 * inv + 127);
        row[x] = (nr << rs) | (ng << gs) | (nb << bs) | (alphaMask != 0 ? (na << as) : 0);
      }
    }
  }
}

// Colours are linear along a span, so when both ends lie inside 0..255 every pixel between
// them does too and needs no clamping.
template <SDL_BlendMode Mode>
void FillSpan(uint32_t* row, int count, const Steps& s, const Channels& ch) {
  bool inside = true;
  for (int k = 0; k < 4 && inside; ++k) {
    const int64_t first = s.start[k], last = first + static_cast<int64_t>(s.step[k]) * (count - 1);
    inside = std::min(first, last) >= 0 && std::max(first, last) < (256 << 16);
  }
  if (inside) FillSpanAs<Mode, false>(row, count, s, ch);
  else FillSpanAs<Mode, true>(row, count, s, ch);
}

// One colour's share of a blended or added pixel, worked out once for a whole span; the same
// sums as FillSpan makes pixel by pixel, so both give the very same pixels.
struct FlatColor {
  uint32_t r, g, b, a;
  static FlatColor Of(const SDL_Color& c) { return {c.r, c.g, c.b, c.a}; }
};

template <SDL_BlendMode Mode>
void FillFlatSpan(uint32_t* from, uint32_t* to, const FlatColor& c, const Channels& ch) {
  const uint32_t sa = c.a;
  if constexpr (Mode == SDL_BLENDMODE_ADD) {
    const uint32_t ar = c.r * sa / 255, ag = c.g * sa / 255, ab = c.b * sa / 255;
    for (uint32_t* p = from; p < to; ++p) {
      const uint32_t d = *p;
      const uint32_t nr = std::min<uint32_t>(255, ((d >> ch.r) & 0xFF) + ar);
      const uint32_t ng = std::min<uint32_t>(255, ((d >> ch.g) & 0xFF) + ag);
      const uint32_t nb = std::min<uint32_t>(255, ((d >> ch.b) & 0xFF) + ab);
      *p = (nr << ch.r) | (ng << ch.g) | (nb << ch.b) | (d & ch.alphaMask);
    }
  } else {
    const uint32_t inv = 255 - sa;
    const uint32_t mr = c.r * sa, mg = c.g * sa, mb = c.b * sa;
    const bool hasAlpha = ch.alphaMask != 0;
    for (uint32_t* p = from; p < to; ++p) {
      const uint32_t d = *p;
      const uint32_t nr = Div255(mr + ((d >> ch.r) & 0xFF) * inv);
      const uint32_t ng = Div255(mg + ((d >> ch.g) & 0xFF) * inv);
      const uint32_t nb = Div255(mb + ((d >> ch.b) & 0xFF) * inv);
      const uint32_t da8 = hasAlpha ? (d >> ch.a) & 0xFF : 255;
      const uint32_t na = sa + Div255(da8 * inv + 127);
      *p = (nr << ch.r) | (ng << ch.g) | (nb << ch.b) | (hasAlpha ? (na << ch.a) : 0);
    }
  }
}

template <SDL_BlendMode Mode>
void FillTriangle(SDL_Surface* surface, const SDL_Rect& clip, int bandFrom, int bandTo, const SDL_Vertex& v0,
                  const SDL_Vertex& v1, const SDL_Vertex& v2, const Channels& ch) {
  const float x0 = v0.position.x, y0 = v0.position.y;
  const float top = std::min({y0, v1.position.y, v2.position.y});
  const float bottom = std::max({y0, v1.position.y, v2.position.y});
  // Rows whose centre lies in [top, bottom), within the band.
  int rowFrom = static_cast<int>(std::ceil(top - 0.5f));
  int rowTo = static_cast<int>(std::ceil(bottom - 0.5f));
  rowFrom = std::max({rowFrom, 0, bandFrom});
  rowTo = std::min({rowTo, clip.h, bandTo});
  if (rowFrom >= rowTo) return;
  const float ex1 = v1.position.x - x0, ey1 = v1.position.y - y0;
  const float ex2 = v2.position.x - x0, ey2 = v2.position.y - y0;
  const float area = ex1 * ey2 - ex2 * ey1;
  if (!(std::fabs(area) > 1e-6f)) return;  // also drops NaN corners

  // Colour planes: c(x, y) = c0 + dx * (x - x0) + dy * (y - y0).
  auto channels = [](const SDL_Color& c, float (&out)[4]) {
    out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
  };
  float c0[4], c1[4], c2[4], dx[4], dy[4];
  channels(v0.color, c0);
  channels(v1.color, c1);
  channels(v2.color, c2);
  for (int k = 0; k < 4; ++k) {
    const float d1 = c1[k] - c0[k], d2 = c2[k] - c0[k];
    dx[k] = (d1 * ey2 - d2 * ey1) / area;
    dy[k] = (d2 * ex1 - d1 * ex2) / area;
  }

  // One colour over the whole triangle (the front faces of walls and doors): its pixels need
  // no interpolation, only the plain fill or blend of that colour.
  auto same = [](const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && (Mode == SDL_BLENDMODE_NONE || a.a == b.a);
  };
  const bool flat = same(v0.color, v1.color) && same(v0.color, v2.color);
  const uint32_t flatPixel = (static_cast<uint32_t>(v0.color.r) << ch.r) | (static_cast<uint32_t>(v0.color.g) << ch.g) |
                             (static_cast<uint32_t>(v0.color.b) << ch.b) | ch.alphaMask;
  const FlatColor flatColor = FlatColor::Of(v0.color);

  const Edge edges[3] = {MakeEdge(v0.position, v1.position), MakeEdge(v1.position, v2.position),
                         MakeEdge(v2.position, v0.position)};
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  for (int y = rowFrom; y < rowTo; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    float left = 0.0f, right = 0.0f;
    int found = 0;
    for (const Edge& e : edges) {
      if (!(py >= e.y0 && py < e.y1)) continue;
      const float x = e.XAt(py);
      if (found == 0) left = right = x;
      else left = std::min(left, x), right = std::max(right, x);
      ++found;
    }
    if (found < 2) continue;
    int from = static_cast<int>(std::ceil(left - 0.5f));
    int to = static_cast<int>(std::ceil(right - 0.5f));
    from = std::max(from, 0);
    to = std::min(to, clip.w);
    if (from >= to) continue;
    const float px = static_cast<float>(from) + 0.5f - x0, pyy = py - y0;
    auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y + clip.y) * surface->pitch) + clip.x;
    if (flat) {
      if constexpr (Mode == SDL_BLENDMODE_NONE) std::fill(row + from, row + to, flatPixel);
      else FillFlatSpan<Mode>(row + from, row + to, flatColor, ch);
      continue;
    }
    Steps steps;
    for (int k = 0; k < 4; ++k) {
      steps.start[k] = ToFixed(c0[k] + dx[k] * px + dy[k] * pyy);
      steps.step[k] = ToFixed(dx[k]);
    }
    FillSpan<Mode>(row + from, to - from, steps, ch);
  }
}

}  // namespace

bool SurfaceRasteriser::Supports(const SDL_Surface* surface) {
  return surface != nullptr && surface->format != nullptr && surface->format->BytesPerPixel == 4 &&
         surface->format->palette == nullptr;
}

void SurfaceRasteriser::FillTriangles(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* vertices,
                                      const int* indices, int count, SDL_BlendMode mode, int fromRow, int toRow) {
  if (!Supports(surface) || count < 3) return;
  SDL_Rect bounds{0, 0, surface->w, surface->h};
  SDL_Rect area;
  if (SDL_IntersectRect(&clip, &bounds, &area) == SDL_FALSE) return;
  const SDL_PixelFormat& f = *surface->format;
  const Channels ch{f.Rshift, f.Gshift, f.Bshift, f.Ashift, f.Amask};
  // Positions are relative to the clip's corner; a clip cut by the surface edge shifts them.
  const SDL_Rect local{area.x, area.y, area.w, area.h};
  const float shiftX = static_cast<float>(clip.x - area.x), shiftY = static_cast<float>(clip.y - area.y);
  const int bandFrom = fromRow <= INT_MIN / 2 ? INT_MIN / 2 : fromRow + (clip.y - area.y);
  const int bandTo = toRow >= INT_MAX / 2 ? INT_MAX / 2 : toRow + (clip.y - area.y);
  const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
  for (int i = 0; i + 2 < count; i += 3) {
    SDL_Vertex t[3] = {vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]};
    // Corners snap to half pixels, as SDL's own triangles do, so that edges land on the same
    // pixels whichever path draws them.
    for (SDL_Vertex& v : t) {
      v.position.x = std::floor((v.position.x + shiftX) * 2.0f) * 0.5f;
      v.position.y = std::floor((v.position.y + shiftY) * 2.0f) * 0.5f;
    }
    switch (mode) {
      case SDL_BLENDMODE_NONE:
        FillTriangle<SDL_BLENDMODE_NONE>(surface, local, bandFrom, bandTo, t[0], t[1], t[2], ch);
        break;
      case SDL_BLENDMODE_ADD:
        FillTriangle<SDL_BLENDMODE_ADD>(surface, local, bandFrom, bandTo, t[0], t[1], t[2], ch);
        break;
      default:
        FillTriangle<SDL_BLENDMODE_BLEND>(surface, local, bandFrom, bandTo, t[0], t[1], t[2], ch);
        break;
    }
  }
  if (locked) SDL_UnlockSurface(surface);
}

namespace {

// Where a pixel's channels sit: known at compile time for the two layouts the game copies
// (labels in 0xAARRGGBB over a 0xAARRGGBB frame, pictures in 0xRRGGBBAA), read from the formats
// for any other.
struct Layout {
  int r, g, b, a;
};
constexpr Layout kArgb{16, 8, 0, 24};
constexpr Layout kRgba{24, 16, 8, 0};

struct BlendSetup {
  Layout in, out;
  uint32_t alphaMask;
  uint32_t mr, mg, mb, ma;
};

// Tint, then alpha times colour, then over what is there: SDL's own order of sums, which a
// white, opaque tint leaves out. Kept out of the row loop, which mostly steps over texels
// without alpha and stays fast with its few registers to itself.
template <bool Tinted>
__attribute__((noinline)) void BlendTexel(uint32_t t, uint32_t& pixel, const BlendSetup& s) {
  uint32_t sa = (t >> s.in.a) & 0xFF;
  if constexpr (Tinted) sa = Div255(sa * s.ma);
  if (sa == 0) return;
  uint32_t sr = (t >> s.in.r) & 0xFF, sg = (t >> s.in.g) & 0xFF, sb = (t >> s.in.b) & 0xFF;
  if constexpr (Tinted) {
    sr = Div255(sr * s.mr);
    sg = Div255(sg * s.mg);
    sb = Div255(sb * s.mb);
  }
  const Layout& out = s.out;
  if (sa == 255) {
    pixel = (sr << out.r) | (sg << out.g) | (sb << out.b) | s.alphaMask;
    return;
  }
  sr = Div255(sr * sa);
  sg = Div255(sg * sa);
  sb = Div255(sb * sa);
  const uint32_t d = pixel, inv = 255 - sa;
  const uint32_t nr = sr + Div255(((d >> out.r) & 0xFF) * inv);
  const uint32_t ng = sg + Div255(((d >> out.g) & 0xFF) * inv);
  const uint32_t nb = sb + Div255(((d >> out.b) & 0xFF) * inv);
  const uint32_t na = s.alphaMask != 0 ? (sa + Div255(((d >> out.a) & 0xFF) * inv)) << out.a : 0;
  pixel = (nr << out.r) | (ng << out.g) | (nb << out.b) | na;
}

// `Known` > 0 fixes the frame to kArgb and the picture to kArgb (1) or kRgba (2).
template <bool Tinted, int Known>
void BlendRows(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Rect& to, const SurfaceRasteriser::Picture& picture,
               const SDL_Rect& source, const SDL_Color& tint) {
  const uint32_t stepX = (static_cast<uint32_t>(source.w) << 16) / static_cast<uint32_t>(to.w);
  const uint32_t stepY = (static_cast<uint32_t>(source.h) << 16) / static_cast<uint32_t>(to.h);
  const SDL_PixelFormat& f = *surface->format;
  BlendSetup setup;
  setup.out = Known > 0 ? kArgb : Layout{f.Rshift, f.Gshift, f.Bshift, f.Ashift};
  setup.in = Known == 1   ? kArgb
             : Known == 2 ? kRgba
                          : Layout{picture.rShift, picture.gShift, picture.bShift, picture.aShift};
  setup.alphaMask = Known > 0 ? 0xFF000000u : f.Amask;
  setup.mr = tint.r, setup.mg = tint.g, setup.mb = tint.b, setup.ma = tint.a;
  const uint32_t texelAlpha = 0xFFu << setup.in.a;
  const bool unscaled = stepX == (1u << 16);
  uint32_t posY = stepY / 2;
  for (int y = 0; y < to.h; ++y, posY += stepY) {
    const uint32_t* texels =
        picture.pixels + static_cast<ptrdiff_t>(source.y + static_cast<int>(posY >> 16)) * picture.pitch + source.x;
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                            static_cast<ptrdiff_t>(clip.y + to.y + y) * surface->pitch) +
                clip.x + to.x;
    if (unscaled) {
      for (int x = 0; x < to.w; ++x) {
        if ((texels[x] & texelAlpha) != 0) BlendTexel<Tinted>(texels[x], row[x], setup);
      }
      continue;
    }
    uint32_t posX = stepX / 2;
    for (int x = 0; x < to.w; ++x, posX += stepX) {
      const uint32_t t = texels[posX >> 16];
      if ((t & texelAlpha) != 0) BlendTexel<Tinted>(t, row[x], setup);
    }
  }
}

template <bool Tinted>
void BlendRowsOf(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Rect& to,
                 const SurfaceRasteriser::Picture& picture, const SDL_Rect& source, const SDL_Color& tint) {
  auto is = [](const Layout& l, int r, int g, int b, int a) { return l.r == r && l.g == g && l.b == b && l.a == a; };
  const SDL_PixelFormat& f = *surface->format;
  const bool argbFrame = is(kArgb, f.Rshift, f.Gshift, f.Bshift, f.Ashift) && f.Amask == 0xFF000000u;
  if (argbFrame && is(kArgb, picture.rShift, picture.gShift, picture.bShift, picture.aShift)) {
    BlendRows<Tinted, 1>(surface, clip, to, picture, source, tint);
  } else if (argbFrame && is(kRgba, picture.rShift, picture.gShift, picture.bShift, picture.aShift)) {
    BlendRows<Tinted, 2>(surface, clip, to, picture, source, tint);
  } else {
    BlendRows<Tinted, 0>(surface, clip, to, picture, source, tint);
  }
}

}  // namespace

void SurfaceRasteriser::BlendPicture(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Rect& to,
                                     const Picture& picture, const SDL_Rect& source, const SDL_Color& tint) {
  if (!Supports(surface) || picture.pixels == nullptr || to.w <= 0 || to.h <= 0 || source.w <= 0 || source.h <= 0) {
    return;
  }
  if (to.x < 0 || to.y < 0 || to.x + to.w > clip.w || to.y + to.h > clip.h) return;
  SDL_Rect bounds{0, 0, surface->w, surface->h}, area;
  if (SDL_IntersectRect(&clip, &bounds, &area) == SDL_FALSE || !SDL_RectEquals(&area, &clip)) return;
  const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
  if (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255) {
    BlendRowsOf<false>(surface, clip, to, picture, source, tint);
  } else {
    BlendRowsOf<true>(surface, clip, to, picture, source, tint);
  }
  if (locked) SDL_UnlockSurface(surface);
}

void SurfaceRasteriser::AddTexturedRects(SDL_Surface* surface, const SDL_Rect& clip, const TexturedRect* rects,
                                         int count, const unsigned char* alpha, int size, int fromRow, int toRow) {
  if (!Supports(surface) || size <= 0 || count <= 0) return;
  SDL_Rect bounds{0, 0, surface->w, surface->h}, area;
  if (SDL_IntersectRect(&clip, &bounds, &area) == SDL_FALSE) return;
  // The band, in surface rows.
  const int bandFrom = fromRow <= INT_MIN / 2 ? area.y : std::max(area.y, clip.y + fromRow);
  const int bandTo = toRow >= INT_MAX / 2 ? area.y + area.h : std::min(area.y + area.h, clip.y + toRow);
  if (bandFrom >= bandTo) return;
  const SDL_PixelFormat& f = *surface->format;
  const int rs = f.Rshift, gs = f.Gshift, bs = f.Bshift;
  const uint32_t alphaMask = f.Amask;
  const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
  for (int i = 0; i < count; ++i) {
    const SDL_FRect& rect = rects[i].rect;
    const SDL_Color& color = rects[i].color;
    // Whole pixels as SDL's own copy of a picture places them: corner and size cut to integers,
    // texels stepped in 16.16 fixed point from half a step in.
    const int left = static_cast<int>(rect.x) + clip.x, top = static_cast<int>(rect.y) + clip.y;
    const int w = static_cast<int>(rect.w), h = static_cast<int>(rect.h);
    if (w <= 0 || h <= 0) continue;
    const int x0 = std::max(left, area.x), x1 = std::min(left + w, area.x + area.w);
    const int y0 = std::max(top, bandFrom), y1 = std::min(top + h, bandTo);
    if (x0 >= x1 || y0 >= y1) continue;
    const uint32_t stepX = (static_cast<uint32_t>(size) << 16) / static_cast<uint32_t>(w);
    const uint32_t stepY = (static_cast<uint32_t>(size) << 16) / static_cast<uint32_t>(h);
    const uint32_t ca = color.a, cr = color.r, cg = color.g, cb = color.b;
    for (int y = y0; y < y1; ++y) {
      const uint32_t ty = std::min<uint32_t>((stepY / 2 + static_cast<uint32_t>(y - top) * stepY) >> 16,
                                             static_cast<uint32_t>(size - 1));
      const unsigned char* texels = alpha + ty * static_cast<uint32_t>(size);
      auto* row =
          reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch);
      for (int x = x0; x < x1; ++x) {
        const uint32_t tx = std::min<uint32_t>((stepX / 2 + static_cast<uint32_t>(x - left) * stepX) >> 16,
                                               static_cast<uint32_t>(size - 1));
        const uint32_t sa = Div255(texels[tx] * ca);
        if (sa == 0) continue;
        uint32_t& pixel = row[x];
        const uint32_t d = pixel;
        const uint32_t nr = std::min<uint32_t>(255, ((d >> rs) & 0xFF) + Div255(cr * sa));
        const uint32_t ng = std::min<uint32_t>(255, ((d >> gs) & 0xFF) + Div255(cg * sa));
        const uint32_t nb = std::min<uint32_t>(255, ((d >> bs) & 0xFF) + Div255(cb * sa));
        pixel = (nr << rs) | (ng << gs) | (nb << bs) | (d & alphaMask);
      }
    }
  }
  if (locked) SDL_UnlockSurface(surface);
}

}  // namespace engine
