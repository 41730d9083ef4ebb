#include "engine/backend/sdl/png_snapshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backend/sdl/scene_renderer.h"

namespace engine {

bool SavePng(const std::string& path, int width, int height, std::string* error) {
  auto fail = [error](std::string why) {
    if (error != nullptr) *error = std::move(why);
    return false;
  };
  if (path.empty()) return fail("no file name given");
  if (width <= 0 || height <= 0) return fail("the picture has no pixels");

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return fail(std::string("cannot make a surface: ") + SDL_GetError());
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    SDL_FreeSurface(surface);
    return fail(std::string("cannot make a software renderer: ") + SDL_GetError());
  }
  {
    SceneRenderer scene(renderer);
    scene.Draw();
  }
  SDL_DestroyRenderer(renderer);
  const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!saved) return fail("cannot write " + path + ": " + IMG_GetError());
  return true;
}

}  // namespace engine
