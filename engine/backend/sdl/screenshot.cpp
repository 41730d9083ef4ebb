#include "engine/backend/sdl/screenshot.h"

#include <vector>

#include "engine/backend/sdl/png_writer.h"

namespace engine {
namespace {

bool Fail(std::string* error, std::string why) {
  if (error != nullptr) *error = std::move(why);
  return false;
}

}  // namespace

bool WriteScreenshot(SDL_Renderer* renderer, const SDL_Rect* area, const std::string& path, std::string* error) {
  if (path.empty()) return Fail(error, "no file name given");
  SDL_Rect rect{0, 0, 0, 0};
  if (area != nullptr) {
    rect = *area;
  } else if (SDL_GetRendererOutputSize(renderer, &rect.w, &rect.h) != 0) {
    return Fail(error, std::string("cannot read the renderer's size: ") + SDL_GetError());
  }
  if (rect.w <= 0 || rect.h <= 0) return Fail(error, "the screenshot has no pixels");
  const int pitch = rect.w * 4;
  std::vector<uint8_t> pixels(static_cast<size_t>(pitch) * static_cast<size_t>(rect.h));
  if (SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA32, pixels.data(), pitch) != 0) {
    return Fail(error, std::string("cannot read the picture: ") + SDL_GetError());
  }
  return WritePng(path, RgbaPixels{pixels.data(), rect.w, rect.h, pitch}, error);
}

Screenshot::Screenshot(int width, int height) : width_(width), height_(height) {}

Screenshot::~Screenshot() {
  scene_.reset();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

bool Screenshot::SetUp(std::string* error) {
  if (scene_ != nullptr) return true;
  if (width_ <= 0 || height_ <= 0) return Fail(error, "the screenshot has no pixels");
  if (surface_ == nullptr) surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_ == nullptr) return Fail(error, std::string("cannot make a surface: ") + SDL_GetError());
  if (renderer_ == nullptr) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (renderer_ == nullptr) return Fail(error, std::string("cannot make a software renderer: ") + SDL_GetError());
  scene_ = std::make_unique<SceneRenderer>(renderer_, surface_);
  // Screenshots come seconds apart: a backdrop kept between them would only cost its memory.
  scene_->SetBackdropCached(false);
  return true;
}

bool Screenshot::Take(const std::string& path, std::string* error) {
  if (path.empty()) return Fail(error, "no file name given");
  if (!SetUp(error)) return false;
  // Our own ad's card is part of what a player would see.
  SceneRenderer::Capture(frame_, width_, height_, true);
  scene_->Render(frame_);
  return WriteScreenshot(renderer_, nullptr, path, error);
}

bool TakeScreenshot(const std::string& path, int width, int height, std::string* error) {
  Screenshot screenshot(width, height);
  return screenshot.Take(path, error);
}

}  // namespace engine
