#pragma once
// Pictures of the current engine state written as PNG files, without a window. One
// PngSnapshots keeps its surface, renderer and fonts for every picture it takes.
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class SceneRenderer;

class PngSnapshots {
 public:
  PngSnapshots(int width, int height);
  ~PngSnapshots();
  PngSnapshots(const PngSnapshots&) = delete;
  PngSnapshots& operator=(const PngSnapshots&) = delete;

  // Renders the scene and the interface and writes them to `path` (the folder must exist). On
  // failure returns false and, when given, sets `error` to why.
  bool Save(const std::string& path, std::string* error);

 private:
  int width_, height_;
  std::string setupError_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
};

// One picture with a renderer of its own.
bool SavePng(const std::string& path, int width, int height, std::string* error);

// Writes 32-bit pixels (the surface's own channel order) as an RGB PNG; fast compression, since
// pictures are taken while the game runs.
bool WritePng(const std::string& path, const SDL_Surface& surface, std::string* error);

}  // namespace engine
