#pragma once
// Pictures of the current engine state written as PNG files, without a window. One
// PngSnapshots keeps its surface, renderer and fonts for every picture it takes.
#include <memory>
#include <string>
#include <vector>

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

  // Renders now and packs and writes the file on a worker thread while the caller goes on
  // (the caller's thread does it when no thread can be started); the next picture waits for it.
  // False, with `error` set, when nothing could be rendered; how the writing went is told by
  // Finish.
  bool SaveLater(const std::string& path, std::string* error);
  struct Written {
    std::string path;
    bool ok = false;
    std::string error;
  };
  // Waits for every picture given to SaveLater and reports each, in the order they were given.
  std::vector<Written> Finish();

 private:
  struct Pending;
  // Waits for the picture in flight first, since it is read from the frame surface.
  bool Render(const std::string& path, std::string* error);
  void Wait();

  int width_, height_;
  std::string setupError_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<Pending> pending_;
  std::vector<Written> written_;
};

// One picture with a renderer of its own.
bool SavePng(const std::string& path, int width, int height, std::string* error);

// Writes 32-bit pixels (the surface's own channel order) as an RGB PNG; fast compression, since
// pictures are taken while the game runs.
bool WritePng(const std::string& path, const SDL_Surface& surface, std::string* error);

}  // namespace engine
