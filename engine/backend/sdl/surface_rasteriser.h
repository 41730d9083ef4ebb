#pragma once
// Fills triangles with per-vertex colours straight into a 32-bit surface, without the
// temporary surfaces and whole-bounding-box blending of SDL's software geometry path. Pixel
// centres sit at half-pixel positions and edges follow the top-left rule, so the triangles of
// a fan share their edges without gaps or doubly blended pixels.
#include <SDL.h>

#include <climits>
#include <cstdint>

namespace engine {

class SurfaceRasteriser {
 public:
  // False (and nothing is drawn) for surfaces that are not 32 bits per pixel.
  static bool Supports(const SDL_Surface* surface);

  // `indices` (count a multiple of 3) pick triangles from `vertices`; positions are relative to
  // `clip`'s corner, and nothing outside `clip` is touched. NONE writes, BLEND mixes by alpha,
  // ADD adds the colour times its alpha. Only rows [fromRow, toRow) of `clip` are drawn, so that
  // a frame can be drawn a band at a time with the same pixels.
  static void FillTriangles(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* vertices,
                            const int* indices, int count, SDL_BlendMode mode, int fromRow = INT_MIN,
                            int toRow = INT_MAX);

  // A picture's pixels: `pitch` pixels from one row to the next, channels at these shifts.
  struct Picture {
    const uint32_t* pixels = nullptr;
    int pitch = 0;
    int rShift = 16, gShift = 8, bShift = 0, aShift = 24;
  };
  // Blends `source` of `picture`, tinted and faded by `tint`, over `to` (relative to `clip`'s
  // corner, and lying inside it), nearest texel per pixel, as SDL's software renderer copies a
  // picture: an interface image or a label.
  static void BlendPicture(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Rect& to, const Picture& picture,
                           const SDL_Rect& source, const SDL_Color& tint);

  // Adds an upright square picture of `size` x `size` texels (only their alpha counts, as for a
  // white texture) over each rect, tinted by its colour, nearest texel per pixel: the sparks.
  // Adding is the same in any order, so callers may sort the rects for a kinder walk of memory.
  struct TexturedRect {
    SDL_FRect rect;
    SDL_Color color;
  };
  static void AddTexturedRects(SDL_Surface* surface, const SDL_Rect& clip, const TexturedRect* rects, int count,
                               const unsigned char* alpha, int size, int fromRow = INT_MIN, int toRow = INT_MAX);
};

}  // namespace engine
