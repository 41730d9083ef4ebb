#include "engine/backend/sdl/png_snapshot.h"

#include <SDL.h>
#include <zlib.h>

#include <cstdio>
#include <vector>

#include "engine/backend/sdl/scene_renderer.h"
#include "engine/services/house_ad_service.h"

namespace engine {
namespace {

void PutBig32(std::vector<unsigned char>& out, uint32_t v) {
  out.push_back(static_cast<unsigned char>(v >> 24));
  out.push_back(static_cast<unsigned char>(v >> 16));
  out.push_back(static_cast<unsigned char>(v >> 8));
  out.push_back(static_cast<unsigned char>(v));
}

void Chunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data, size_t size) {
  PutBig32(out, static_cast<uint32_t>(size));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(size + 4));
  PutBig32(out, static_cast<uint32_t>(crc));
}

}  // namespace

bool WritePng(const std::string& path, const SDL_Surface& surface, std::string* error) {
  auto fail = [error](std::string why) {
    if (error != nullptr) *error = std::move(why);
    return false;
  };
  if (surface.format == nullptr || surface.format->BytesPerPixel != 4) return fail("the picture is not 32-bit");
  const int w = surface.w, h = surface.h;
  const SDL_PixelFormat& f = *surface.format;
  // Rows of RGB behind the filter byte 1 (each byte minus the one to its left): smooth gradients
  // shrink to runs of small numbers that even the fastest deflate packs well.
  std::vector<unsigned char> raw(static_cast<size_t>(h) * (1 + static_cast<size_t>(w) * 3));
  unsigned char* o = raw.data();
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(surface.pixels) +
                                                        static_cast<ptrdiff_t>(y) * surface.pitch);
    *o++ = 1;
    unsigned char pr = 0, pg = 0, pb = 0;
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      const auto r = static_cast<unsigned char>(p >> f.Rshift), g = static_cast<unsigned char>(p >> f.Gshift),
                 b = static_cast<unsigned char>(p >> f.Bshift);
      *o++ = static_cast<unsigned char>(r - pr);
      *o++ = static_cast<unsigned char>(g - pg);
      *o++ = static_cast<unsigned char>(b - pb);
      pr = r, pg = g, pb = b;
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 1) != Z_OK) {
    return fail("cannot compress the picture");
  }
  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  PutBig32(header, static_cast<uint32_t>(w));
  PutBig32(header, static_cast<uint32_t>(h));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, adaptive filters, no interlace
  Chunk(png, "IHDR", header.data(), header.size());
  Chunk(png, "IDAT", packed.data(), packedSize);
  Chunk(png, "IEND", nullptr, 0);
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
}

PngSnapshots::~PngSnapshots() {
  scene_.reset();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

bool PngSnapshots::Save(const std::string& path, std::string* error) {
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
  return WritePng(path, *surface_, error);
}

bool SavePng(const std::string& path, int width, int height, std::string* error) {
  PngSnapshots snapshots(width, height);
  return snapshots.Save(path, error);
}

}  // namespace engine
