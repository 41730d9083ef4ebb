#pragma once
// Fills triangles with per-vertex colours straight into a 32-bit surface, without the
// temporary surfaces and whole-bounding-box blending of SDL's software geometry path. Pixel
// centres sit at half-pixel positions and edges follow the top-left rule, so the triangles of
// a fan share their edges without gaps or doubly blended pixels.
#include <SDL.h>

namespace engine {

class SurfaceRasteriser {
 public:
  // False (and nothing is drawn) for surfaces that are not 32 bits per pixel.
  static bool Supports(const SDL_Surface* surface);

  // `indices` (count a multiple of 3) pick triangles from `vertices`; positions are relative to
  // `clip`'s corner, and nothing outside `clip` is touched. NONE writes, BLEND mixes by alpha,
  // ADD adds the colour times its alpha.
  static void FillTriangles(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* vertices,
                            const int* indices, int count, SDL_BlendMode mode);

  // Adds an upright square picture of `size` x `size` texels (only their alpha counts, as for a
  // white texture) over `rect`, tinted by `color`, nearest texel per pixel: the sparks.
  static void AddTexturedRect(SDL_Surface* surface, const SDL_Rect& clip, const SDL_FRect& rect, const SDL_Color& color,
                              const unsigned char* alpha, int size);
};

}  // namespace engine
