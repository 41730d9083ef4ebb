#include "engine/backend/sdl/png_snapshot.h"

#include <SDL.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/backend/sdl/png_encoder.h"
#include "engine/backend/sdl/scene_renderer.h"
#include "engine/core/zeroed_pages.h"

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

// A picture on its way: the scene as it was read, and how its writing went.
struct PngSnapshots::Job {
  SceneRenderer::Frame frame;
  size_t number = 0;  // in the order given
  Written result;
};

// What the caller and the picture threads share. Pictures queued while the libraries open are
// all waiting once they are, so each of a few painters draws, packs and writes one at a time
// with its own surface, renderer and fonts, used by one thread at a time under its `drawing`.
struct PngSnapshots::Shared {
  static constexpr int kPainters = 3;
  struct Painter {
    std::mutex drawing;
    bool setUp = false;
    std::string setupError;
    ZeroedPages canvas;  // the surface's pixels
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    std::thread thread;

    // Under `drawing`.
    void TearDown() {
      scene.reset();
      if (renderer != nullptr) SDL_DestroyRenderer(renderer);
      if (surface != nullptr) SDL_FreeSurface(surface);
      renderer = nullptr;
      surface = nullptr;
      canvas = ZeroedPages();
      setUp = false;
    }
  };

  LibraryOpener open = nullptr;
  int width = 0, height = 0;
  std::mutex opening;  // the libraries open once, for the first painter that needs them
  bool opened = false;
  std::string openError;
  Painter painters[kPainters];

  std::mutex mutex;
  std::condition_variable wake, idle;
  std::deque<std::unique_ptr<Job>> queue;
  std::vector<std::unique_ptr<Job>> spare;  // written pictures, kept for their storage
  std::vector<Written> written;             // by number
  size_t busy = 0;  // pictures queued or being drawn
  bool stop = false;

  size_t Pixels() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }

  bool Open(std::string* error) {
    std::lock_guard<std::mutex> lock(opening);
    if (!opened) {
      opened = true;
      if (open != nullptr && !open(&openError) && openError.empty()) openError = "the SDL libraries cannot be opened";
    }
    *error = openError;
    return openError.empty();
  }

  // Under the painter's `drawing`: the surface's pixels, kept for the next picture.
  void MakeCanvas(Painter& painter) const {
    const size_t bytes = Pixels() * sizeof(uint32_t);
    if (painter.canvas.size() != bytes) painter.canvas = ZeroedPages(bytes);
  }

  // Under the painter's `drawing`.
  void SetUp(Painter& painter) {
    if (painter.setUp) return;
    painter.setUp = true;
    if (!Open(&painter.setupError)) return;
    MakeCanvas(painter);
    if (painter.canvas.data() == nullptr) {
      painter.setupError = "no memory for the picture";
      return;
    }
    painter.surface = SDL_CreateRGBSurfaceWithFormatFrom(painter.canvas.data(), width, height, 32, width * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
    if (painter.surface == nullptr) {
      painter.setupError = std::string("cannot make a surface: ") + SDL_GetError();
      return;
    }
    painter.renderer = SDL_CreateSoftwareRenderer(painter.surface);
    if (painter.renderer == nullptr) {
      painter.setupError = std::string("cannot make a software renderer: ") + SDL_GetError();
      return;
    }
    painter.scene = std::make_unique<SceneRenderer>(painter.renderer, painter.surface);
    // Pictures come seconds apart: a backdrop kept between them would only cost its memory.
    painter.scene->SetBackdropCached(false);
  }

  // Drawn into the painter's own surface and packed from there.
  void DrawAndPack(Painter& painter, Job& job) {
    std::lock_guard<std::mutex> lock(painter.drawing);
    SetUp(painter);
    if (painter.scene == nullptr) {
      job.result.error = painter.setupError;
      return;
    }
    painter.scene->Render(job.frame);
    job.result.ok = WritePng(job.result.path, *painter.surface, &job.result.error);
  }

  // Nothing is made before the first picture comes: a program may take none. Nor does a
  // painter touch memory while the libraries open, since every thread of ours that runs then
  // makes the loader flush the pages it changes from that thread's processor too.
  // False when told to stop before any picture came.
  bool AwaitFirst() {
    std::unique_lock<std::mutex> lock(mutex);
    wake.wait(lock, [this] { return stop || !queue.empty(); });
    return !queue.empty();
  }

  void Done(std::unique_ptr<Job> job) {
    std::lock_guard<std::mutex> lock(mutex);
    written[job->number] = std::move(job->result);
    spare.push_back(std::move(job));
    --busy;
    idle.notify_all();
  }

  void Run(Painter& painter) {
    if (AwaitFirst()) {
      {
        // Libraries, renderer and fonts get ready while the game plays on.
        std::lock_guard<std::mutex> lock(painter.drawing);
        SetUp(painter);
      }
      for (;;) {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [this] { return stop || !queue.empty(); });
        if (queue.empty()) break;
        std::unique_ptr<Job> job = std::move(queue.front());
        queue.pop_front();
        lock.unlock();
        DrawAndPack(painter, *job);
        Done(std::move(job));
      }
    }
    // Each painter lets go of its own renderer and fonts, beside the others.
    std::lock_guard<std::mutex> lock(painter.drawing);
    painter.TearDown();
  }

  void WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex);
    idle.wait(lock, [this] { return busy == 0; });
  }

  // Painters that were told to stop are not there to take pictures.
  bool Threaded() const { return painters[0].thread.joinable() && !stop; }

  ~Shared() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    wake.notify_all();
    for (Painter& painter : painters) {
      if (painter.thread.joinable()) painter.thread.join();
      painter.TearDown();
    }
  }
};

PngSnapshots::PngSnapshots(int width, int height, LibraryOpener open)
    : width_(width), height_(height), shared_(std::make_unique<Shared>()) {
  shared_->open = open;
  shared_->width = width;
  shared_->height = height;
  if (width <= 0 || height <= 0) return;
  for (Shared::Painter& painter : shared_->painters) {
    try {
      painter.thread = std::thread([shared = shared_.get(), &painter] { shared->Run(painter); });
    } catch (const std::system_error&) {
      // Fewer painters; without any, each picture is drawn and written by the caller.
      break;
    }
  }
}

PngSnapshots::~PngSnapshots() = default;

bool PngSnapshots::Check(int width, int height, const std::string& path, std::string* error) {
  const char* why = nullptr;
  if (width <= 0 || height <= 0) why = "the picture has no pixels";
  else if (path.empty()) why = "no file name given";
  if (why != nullptr && error != nullptr) *error = why;
  return why == nullptr;
}

std::unique_ptr<PngSnapshots::Job> PngSnapshots::Spare(const std::string& path) const {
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
  return job;
}

void PngSnapshots::CaptureScene(SceneRenderer::Frame& into, int width, int height) {
  // Our own ad's card is part of what a player would see.
  SceneRenderer::Capture(into, width, height, true);
}

std::unique_ptr<PngSnapshots::Job> PngSnapshots::Take(const std::string& path) const {
  std::unique_ptr<Job> job = Spare(path);
  CaptureScene(job->frame, width_, height_);
  return job;
}

bool PngSnapshots::Save(const std::string& path, std::string* error) {
  if (!Check(width_, height_, path, error)) return false;
  std::unique_ptr<Job> job = Take(path);
  shared_->WaitIdle();
  shared_->DrawAndPack(shared_->painters[0], *job);
  if (!job->result.ok && error != nullptr) *error = job->result.error;
  const bool ok = job->result.ok;
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->spare.push_back(std::move(job));
  return ok;
}

bool PngSnapshots::SaveLater(const std::string& path, std::string* error) {
  if (!Check(width_, height_, path, error)) return false;
  return Queue(Take(path));
}

bool PngSnapshots::SaveLater(const std::string& path, SceneRenderer::Frame&& frame, std::string* error) {
  if (!Check(width_, height_, path, error)) return false;
  std::unique_ptr<Job> job = Spare(path);
  job->frame = std::move(frame);
  return Queue(std::move(job));
}

bool PngSnapshots::Queue(std::unique_ptr<Job> job) {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    ++shared_->busy;
    job->number = shared_->written.size();
    shared_->written.emplace_back();
    if (shared_->Threaded()) {
      shared_->queue.push_back(std::move(job));
      shared_->wake.notify_one();
      return true;
    }
  }
  shared_->DrawAndPack(shared_->painters[0], *job);
  shared_->Done(std::move(job));
  return true;
}

void PngSnapshots::Close() {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->stop = true;
  }
  shared_->wake.notify_all();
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
