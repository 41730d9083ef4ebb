#pragma once
// Screenshots, taken on the game's thread: what a renderer drew, read back and written as a PNG.
// The window writes the frame it has just drawn; without a window, a Screenshot draws the scene
// the way the window does without a GPU (our own rasteriser over a plain surface) and writes that.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/scene_renderer.h"

namespace engine {

// Writes `area` of what `renderer` has drawn (all of it when null) to `path` as a PNG,
// atomically: on failure nothing is left at `path` but an older file. False with why in `error`.
bool WriteScreenshot(SDL_Renderer* renderer, const SDL_Rect* area, const std::string& path, std::string* error);

class Screenshot {
 public:
  // Screenshots of width x height pixels; the surface, renderer and fonts are made at the first
  // and kept for the next.
  Screenshot(int width, int height);
  ~Screenshot();
  Screenshot(const Screenshot&) = delete;
  Screenshot& operator=(const Screenshot&) = delete;

  // Draws the scene, the interface and our own ad's card as they are now and writes them to
  // `path` (see WriteScreenshot).
  bool Take(const std::string& path, std::string* error);

 private:
  bool SetUp(std::string* error);

  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
  SceneRenderer::Frame frame_;
};

// One screenshot with a renderer of its own.
bool TakeScreenshot(const std::string& path, int width, int height, std::string* error);

}  // namespace engine
