#include "engine/backend/sdl/png_snapshot.h"

#include <SDL.h>

#include <cstdio>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/backend/sdl/png_encoder.h"
#include "engine/backend/sdl/scene_renderer.h"
#include "engine/services/house_ad_service.h"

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

PngSnapshots::PngSnapshots(int width, int height) : width_(width), height_(height) {
  if (width <= 0 || height <= 0) {
    setupError_ = "the picture has no pixels";
    return;
  }
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_ == nullptr) {
    setupError_ = std::string("cannot make a surface: ") + SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (renderer_ == nullptr) {
    setupError_ = std::string("cannot make a software renderer: ") + SDL_GetError();
    return;
  }
  scene_ = std::make_unique<SceneRenderer>(renderer_, surface_);
  // Pictures come seconds apart: a backdrop kept between them would only cost its memory.
  scene_->SetBackdropCached(false);
}

// The picture being packed and written: the worker reads the frame surface, so nothing draws
// into it until the worker is done.
struct PngSnapshots::Pending {
  Written result;
  std::thread worker;
};

PngSnapshots::~PngSnapshots() {
  Finish();
  scene_.reset();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

bool PngSnapshots::Render(const std::string& path, std::string* error) {
  Wait();
  if (scene_ == nullptr) {
    if (error != nullptr) *error = setupError_;
    return false;
  }
  if (path.empty()) {
    if (error != nullptr) *error = "no file name given";
    return false;
  }
  scene_->Draw();
  // Our own ad's card is part of what a player would see.
  if (auto* house = dynamic_cast<HouseAdService*>(&AdService::Current())) {
    scene_->DrawAdCard(house->card());
    SDL_RenderFlush(renderer_);
  }
  return true;
}

bool PngSnapshots::Save(const std::string& path, std::string* error) {
  return Render(path, error) && WritePng(path, *surface_, error);
}

bool PngSnapshots::SaveLater(const std::string& path, std::string* error) {
  if (!Render(path, error)) return false;
  pending_ = std::make_unique<Pending>();
  Pending* job = pending_.get();
  job->result.path = path;
  const SDL_Surface* frame = surface_;
  try {
    job->worker = std::thread([job, frame] { job->result.ok = WritePng(job->result.path, *frame, &job->result.error); });
  } catch (const std::system_error&) {
    job->result.ok = WritePng(path, *frame, &job->result.error);
  }
  return true;
}

void PngSnapshots::Wait() {
  if (pending_ == nullptr) return;
  if (pending_->worker.joinable()) pending_->worker.join();
  written_.push_back(std::move(pending_->result));
  pending_.reset();
}

std::vector<PngSnapshots::Written> PngSnapshots::Finish() {
  Wait();
  return std::exchange(written_, {});
}

bool SavePng(const std::string& path, int width, int height, std::string* error) {
  PngSnapshots snapshots(width, height);
  return snapshots.Save(path, error);
}

}  // namespace engine
