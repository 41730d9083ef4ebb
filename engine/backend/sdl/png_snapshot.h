#pragma once
// Pictures of the current engine state written as PNG files, without a window. One
// PngSnapshots keeps its surface, renderer and fonts for every picture it takes.
// SaveLater only reads the engine state on the caller's thread; a few picture threads each turn
// one into pixels, pack and write it, so a game taking pictures while it plays hardly waits.
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/scene_renderer.h"

namespace engine {

class PngSnapshots {
 public:
  // Opens what SDL needs, on the thread that draws, before its first SDL call; false with why
  // in `error` when it cannot.
  using LibraryOpener = bool (*)(std::string* error);

  // Makes nothing of SDL yet, so it may be created before the SDL libraries are open. The
  // picture thread starts here: it opens the libraries with `open` (when given) and sets up
  // its renderer while the caller goes on.
  PngSnapshots(int width, int height, LibraryOpener open = nullptr);
  ~PngSnapshots();
  PngSnapshots(const PngSnapshots&) = delete;
  PngSnapshots& operator=(const PngSnapshots&) = delete;

  // Renders the scene and the interface and writes them to `path` (the folder must exist), on
  // the caller's thread after the pictures before it. On failure returns false and, when
  // given, sets `error` to why.
  bool Save(const std::string& path, std::string* error);

  // Reads the scene as it is now; the picture thread draws, packs and writes it, in the order
  // given (the caller's thread does it all when no thread can be started). False, with `error`
  // set, when nothing can be taken; how the writing went is told by Finish.
  bool SaveLater(const std::string& path, std::string* error);
  // The same for a scene read before, possibly by another process.
  bool SaveLater(const std::string& path, SceneRenderer::Frame&& frame, std::string* error);
  struct Written {
    std::string path;
    bool ok = false;
    std::string error;
  };
  // No more pictures will be given to SaveLater: the picture threads finish those queued and let
  // go of their renderers and fonts meanwhile. Pictures given after all are drawn by the caller.
  void Close();
  // Waits for every picture given to SaveLater and reports each, in the order they were given.
  std::vector<Written> Finish();

  // False, with `error` set, when a width x height picture for `path` cannot even be taken.
  static bool Check(int width, int height, const std::string& path, std::string* error);
  // Reads the scene as a picture of width x height shows it, on the game's thread.
  static void CaptureScene(SceneRenderer::Frame& into, int width, int height);

 private:
  struct Shared;
  struct Job;
  // A job for `path`, with the storage of a written one when there is one.
  std::unique_ptr<Job> Spare(const std::string& path) const;
  std::unique_ptr<Job> Take(const std::string& path) const;
  bool Queue(std::unique_ptr<Job> job);

  int width_, height_;
  std::unique_ptr<Shared> shared_;
};

// One picture with a renderer of its own.
bool SavePng(const std::string& path, int width, int height, std::string* error);

// Writes 32-bit pixels (the surface's own channel order) as an RGB PNG; fast compression, since
// pictures are taken while the game runs.
bool WritePng(const std::string& path, const SDL_Surface& surface, std::string* error);

}  // namespace engine
