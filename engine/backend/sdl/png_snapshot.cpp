#include "engine/backend/sdl/png_snapshot.h"

#include <SDL.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/backend/sdl/png_encoder.h"
#include "engine/backend/sdl/scene_renderer.h"

namespace engine {
bool WritePng(const std::string& path, const SDL_Surface& surface, std::string* error) {
  auto fail = [error](std::string why) {
    if (error != nullptr) *error = std::move(why);
    return false;
  };
  std::vector<unsigned char> png;
  if (!EncodePng(surface, png)) return fail("the picture is not 32-bit");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return fail("cannot write " + path);
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) return fail("cannot write " + path + " (disk full?)");
  return true;
}

// A picture on its way: the scene as it was read, its pixels once drawn, and how its writing
// went.
struct PngSnapshots::Job {
  SceneRenderer::Frame frame;
  std::vector<uint32_t> pixels;  // a copy of the frame surface's, rows without gaps
  bool drawn = false;
  Written result;
};

// What the caller and the picture threads share. The surface, renderer and fonts are used by
// one thread at a time, under `drawing`. Packing a picture costs about as much as drawing it,
// so a second thread packs and writes each while the next is drawn.
struct PngSnapshots::Shared {
  LibraryOpener open = nullptr;
  int width = 0, height = 0;

  std::mutex drawing;
  bool setUp = false;
  std::string setupError;
  std::vector<uint32_t> canvas;  // the frame surface's pixels
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SceneRenderer> scene;

  std::mutex mutex;
  std::condition_variable wake, packWake, idle;
  std::deque<std::unique_ptr<Job>> queue;
  std::deque<std::unique_ptr<Job>> toPack;
  std::vector<std::unique_ptr<Job>> spare;  // drawn frames, kept for their storage
  std::vector<std::vector<uint32_t>> buffers;  // for the copies of drawn pictures
  std::vector<Written> written;
  size_t busy = 0;  // pictures queued or being drawn
  bool stop = false, stopPacking = false;
  std::thread thread, packer;

  // Under `drawing`.
  void SetUp() {
    if (setUp) return;
    setUp = true;
    if (open != nullptr && !open(&setupError)) {
      if (setupError.empty()) setupError = "the SDL libraries cannot be opened";
      return;
    }
    if (canvas.size() != Pixels()) canvas.assign(Pixels(), 0);
    surface = SDL_CreateRGBSurfaceWithFormatFrom(canvas.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
      setupError = std::string("cannot make a surface: ") + SDL_GetError();
      return;
    }
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
      setupError = std::string("cannot make a software renderer: ") + SDL_GetError();
      return;
    }
    scene = std::make_unique<SceneRenderer>(renderer, surface);
    // Pictures come seconds apart: a backdrop kept between them would only cost its memory.
    scene->SetBackdropCached(false);
  }

  // Into the job's own copy of the pixels, so that the next picture can be drawn meanwhile.
  void Draw(Job& job) {
    std::lock_guard<std::mutex> lock(drawing);
    SetUp();
    job.drawn = false;
    if (scene == nullptr) {
      job.result.error = setupError;
      return;
    }
    scene->Render(job.frame);
    if (job.pixels.size() != Pixels()) {
      std::lock_guard<std::mutex> lock(mutex);
      if (!buffers.empty()) {
        job.pixels.swap(buffers.back());
        buffers.pop_back();
      }
    }
    if (job.pixels.size() != Pixels()) job.pixels.assign(Pixels(), 0);
    std::memcpy(job.pixels.data(), canvas.data(), Pixels() * 4);
    job.drawn = true;
  }

  void Pack(Job& job) const {
    if (!job.drawn) return;
    // The frame surface's description over the copy's pixels; the encoder reads only these.
    SDL_Surface copy = *surface;
    copy.pixels = const_cast<uint32_t*>(job.pixels.data());
    job.result.ok = WritePng(job.result.path, copy, &job.result.error);
  }

  size_t Pixels() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }

  // Memory touched now costs no page faults while drawing. Done while the libraries are still
  // opening, with the first scene's generated pictures painted too.
  // False when told to stop before any picture came.
  bool Prepare() {
    {
      std::lock_guard<std::mutex> lock(drawing);
      if (canvas.size() != Pixels()) canvas.assign(Pixels(), 0);
    }
    for (int i = 0; i < 2; ++i) {
      std::vector<uint32_t> buffer(Pixels(), 0);
      std::lock_guard<std::mutex> lock(mutex);
      buffers.push_back(std::move(buffer));
    }
    const Job* first = nullptr;
    {
      std::unique_lock<std::mutex> lock(mutex);
      wake.wait(lock, [this] { return stop || !queue.empty(); });
      if (queue.empty()) return false;
      first = queue.front().get();  // only this thread takes it off the queue
    }
    const SceneRenderer::Frame& frame = first->frame;
    for (const SpritePtr& sprite : frame.sprites) sprite->rgba.data();
    for (size_t i = 0; i < frame.uiCount; ++i) {
      if (frame.ui[i].sprite != nullptr) frame.ui[i].sprite->rgba.data();
    }
    return true;
  }

  void Done(std::unique_ptr<Job> job) {
    std::lock_guard<std::mutex> lock(mutex);
    written.push_back(std::move(job->result));
    // Its copy's memory serves a picture already waiting rather than fresh pages.
    if (job->pixels.size() == Pixels()) buffers.push_back(std::move(job->pixels));
    job->pixels.clear();
    spare.push_back(std::move(job));
    --busy;
    idle.notify_all();
  }

  void Run() {
    if (!Prepare()) return;
    {
      // Libraries, renderer and fonts get ready while the game plays on.
      std::lock_guard<std::mutex> lock(drawing);
      SetUp();
    }
    for (;;) {
      std::unique_lock<std::mutex> lock(mutex);
      wake.wait(lock, [this] { return stop || !queue.empty(); });
      if (queue.empty()) return;
      std::unique_ptr<Job> job = std::move(queue.front());
      queue.pop_front();
      lock.unlock();
      Draw(*job);
      if (packer.joinable()) {
        lock.lock();
        toPack.push_back(std::move(job));
        packWake.notify_one();
      } else {
        Pack(*job);
        Done(std::move(job));
      }
    }
  }

  void RunPacker() {
    for (;;) {
      std::unique_lock<std::mutex> lock(mutex);
      packWake.wait(lock, [this] { return stopPacking || !toPack.empty(); });
      if (toPack.empty()) return;
      std::unique_ptr<Job> job = std::move(toPack.front());
      toPack.pop_front();
      lock.unlock();
      Pack(*job);
      Done(std::move(job));
    }
  }

  void WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex);
    idle.wait(lock, [this] { return busy == 0; });
  }

  ~Shared() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
    {
      std::lock_guard<std::mutex> lock(mutex);
      stopPacking = true;
    }
    packWake.notify_all();
    if (packer.joinable()) packer.join();
    scene.reset();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
  }
};

PngSnapshots::PngSnapshots(int width, int height, LibraryOpener open)
    : width_(width), height_(height), shared_(std::make_unique<Shared>()) {
  shared_->open = open;
  shared_->width = width;
  shared_->height = height;
  if (width <= 0 || height <= 0) return;
  try {
    shared_->packer = std::thread([shared = shared_.get()] { shared->RunPacker(); });
  } catch (const std::system_error&) {
    // Packed by whoever draws.
  }
  try {
    shared_->thread = std::thread([shared = shared_.get()] { shared->Run(); });
  } catch (const std::system_error&) {
    // Without a thread, each picture is drawn and written by the caller.
  }
}

PngSnapshots::~PngSnapshots() = default;

bool PngSnapshots::Check(const std::string& path, std::string* error) const {
  const char* why = nullptr;
  if (width_ <= 0 || height_ <= 0) why = "the picture has no pixels";
  else if (path.empty()) why = "no file name given";
  if (why != nullptr && error != nullptr) *error = why;
  return why == nullptr;
}

std::unique_ptr<PngSnapshots::Job> PngSnapshots::Take(const std::string& path) const {
  std::unique_ptr<Job> job;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    if (!shared_->spare.empty()) {
      job = std::move(shared_->spare.back());
      shared_->spare.pop_back();
    }
  }
  if (job == nullptr) job = std::make_unique<Job>();
  job->result = Written{path, false, {}};
  // Our own ad's card is part of what a player would see.
  SceneRenderer::Capture(job->frame, width_, height_, true);
  return job;
}

bool PngSnapshots::Save(const std::string& path, std::string* error) {
  if (!Check(path, error)) return false;
  std::unique_ptr<Job> job = Take(path);
  shared_->WaitIdle();
  shared_->Draw(*job);
  shared_->Pack(*job);
  if (!job->result.ok && error != nullptr) *error = job->result.error;
  const bool ok = job->result.ok;
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->spare.push_back(std::move(job));
  return ok;
}

bool PngSnapshots::SaveLater(const std::string& path, std::string* error) {
  if (!Check(path, error)) return false;
  std::unique_ptr<Job> job = Take(path);
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    ++shared_->busy;
    if (shared_->thread.joinable()) {
      shared_->queue.push_back(std::move(job));
      shared_->wake.notify_one();
      return true;
    }
  }
  shared_->Draw(*job);
  shared_->Pack(*job);
  shared_->Done(std::move(job));
  return true;
}

std::vector<PngSnapshots::Written> PngSnapshots::Finish() {
  shared_->WaitIdle();
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return std::exchange(shared_->written, {});
}

bool SavePng(const std::string& path, int width, int height, std::string* error) {
  PngSnapshots snapshots(width, height);
  return snapshots.Save(path, error);
}

}  // namespace engine
