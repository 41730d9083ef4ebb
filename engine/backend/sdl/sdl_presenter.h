#pragma once
// Shows a frame's draw list in an SDL renderer, one of two ways: the list handed to SDL's
// geometry (SDL_RenderGeometryRaw; a GPU draws it), or drawn by our own rasteriser into an
// engine pixel buffer that goes to the window as one streaming texture. The pictures the list
// names are uploaded once and again only when their version changes; pictures the table let go
// are let go here too, and the streaming texture is made anew only when the size changes, so
// resizing the window holds no more memory than its largest size.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/rasteriser.h"
#include "engine/render/texture_table.h"

namespace engine {

class SdlPresenter {
 public:
  enum class Path { kGpu, kRasteriser };

  // The renderer stays the caller's and must outlive this object.
  SdlPresenter(SDL_Renderer* renderer, Path path);
  ~SdlPresenter();
  SdlPresenter(const SdlPresenter&) = delete;
  SdlPresenter& operator=(const SdlPresenter&) = delete;

  Path path() const { return path_; }
  // Draws `list` into `viewport` of the renderer's output (which it should be the size of).
  void Present(const DrawList& list, const TextureTable& textures, const SDL_Rect& viewport);

  // The last frame our rasteriser drew (empty on the GPU path).
  const PixelBuffer& pixels() const { return pixels_; }
  Rasteriser& rasteriser() { return rasteriser_; }
  // SDL textures alive now: pictures uploaded, and the streaming texture.
  int liveTextures() const;

 private:
  struct Uploaded {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    int width = 0, height = 0;
  };
  void DrawGeometry(const DrawList& list, const TextureTable& textures);
  void DrawRasterised(const DrawList& list, const TextureTable& textures, const SDL_Rect& viewport);
  SDL_Texture* Upload(const TextureTable& textures, TextureId id);
  // Pictures the table no longer has.
  void LetGo(const TextureTable& textures);

  SDL_Renderer* renderer_;
  Path path_;
  std::vector<Uploaded> uploaded_;  // by texture id
  Rasteriser rasteriser_;
  PixelBuffer pixels_;
  SDL_Texture* stream_ = nullptr;
  int streamWidth_ = 0, streamHeight_ = 0;
};

}  // namespace engine
