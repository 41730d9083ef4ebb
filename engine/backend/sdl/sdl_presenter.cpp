#include "engine/backend/sdl/sdl_presenter.h"

#include <algorithm>

namespace engine {
namespace {

static_assert(sizeof(DrawColor) == sizeof(SDL_Color), "vertex colours go to SDL as they lie");

SDL_BlendMode ToSdl(BlendMode mode) {
  switch (mode) {
    case BlendMode::kNone:
      return SDL_BLENDMODE_NONE;
    case BlendMode::kAdd:
      return SDL_BLENDMODE_ADD;
    default:
      return SDL_BLENDMODE_BLEND;
  }
}

}  // namespace

SdlPresenter::SdlPresenter(SDL_Renderer* renderer, Path path) : renderer_(renderer), path_(path) {}

SdlPresenter::~SdlPresenter() {
  for (Uploaded& u : uploaded_) {
    if (u.texture != nullptr) SDL_DestroyTexture(u.texture);
  }
  if (stream_ != nullptr) SDL_DestroyTexture(stream_);
}

int SdlPresenter::liveTextures() const {
  int live = stream_ != nullptr ? 1 : 0;
  for (const Uploaded& u : uploaded_) live += u.texture != nullptr ? 1 : 0;
  return live;
}

void SdlPresenter::Present(const DrawList& list, const TextureTable& textures, const SDL_Rect& viewport) {
  if (viewport.w <= 0 || viewport.h <= 0) return;
  if (path_ == Path::kRasteriser) {
    DrawRasterised(list, textures, viewport);
    return;
  }
  SDL_RenderSetViewport(renderer_, &viewport);
  DrawGeometry(list, textures);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
  LetGo(textures);
}

void SdlPresenter::DrawRasterised(const DrawList& list, const TextureTable& textures, const SDL_Rect& viewport) {
  rasteriser_.Draw(list, textures, pixels_);
  if (pixels_.width() <= 0 || pixels_.height() <= 0) return;
  if (stream_ == nullptr || streamWidth_ != pixels_.width() || streamHeight_ != pixels_.height()) {
    if (stream_ != nullptr) SDL_DestroyTexture(stream_);
    // Bytes R, G, B, A in memory, as the buffer holds them.
    stream_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, pixels_.width(),
                                pixels_.height());
    streamWidth_ = stream_ != nullptr ? pixels_.width() : 0;
    streamHeight_ = stream_ != nullptr ? pixels_.height() : 0;
    if (stream_ == nullptr) return;
    SDL_SetTextureBlendMode(stream_, SDL_BLENDMODE_NONE);
  }
  SDL_UpdateTexture(stream_, nullptr, pixels_.data(), pixels_.stride());
  SDL_RenderCopy(renderer_, stream_, nullptr, &viewport);
}

SDL_Texture* SdlPresenter::Upload(const TextureTable& textures, TextureId id) {
  const TextureImage* image = textures.Find(id);
  if (image == nullptr) return nullptr;
  if (uploaded_.size() <= static_cast<size_t>(id)) uploaded_.resize(static_cast<size_t>(id) + 1);
  Uploaded& u = uploaded_[static_cast<size_t>(id)];
  if (u.texture != nullptr && u.version == image->version) return u.texture;
  if (u.texture != nullptr && (u.width != image->width || u.height != image->height)) {
    SDL_DestroyTexture(u.texture);
    u.texture = nullptr;
  }
  if (u.texture == nullptr) {
    // Pictures hold 0xRRGGBBAA words.
    u.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, image->width,
                                  image->height);
    if (u.texture == nullptr) return nullptr;
    // Filtered when enlarged, as our rasteriser filters them.
    SDL_SetTextureScaleMode(u.texture, SDL_ScaleModeLinear);
    u.width = image->width;
    u.height = image->height;
  }
  SDL_UpdateTexture(u.texture, nullptr, image->pixels, image->width * 4);
  u.version = image->version;
  return u.texture;
}

void SdlPresenter::LetGo(const TextureTable& textures) {
  for (size_t id = 0; id < uploaded_.size(); ++id) {
    Uploaded& u = uploaded_[id];
    if (u.texture == nullptr) continue;
    const TextureImage* image = textures.Find(static_cast<TextureId>(id));
    if (image == nullptr || image->width != u.width || image->height != u.height) {
      SDL_DestroyTexture(u.texture);
      u = Uploaded{};
    }
  }
}

void SdlPresenter::DrawGeometry(const DrawList& list, const TextureTable& textures) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, list.clear.r, list.clear.g, list.clear.b, 255);
  SDL_RenderFillRect(renderer_, nullptr);
  if (list.vertices.empty()) return;
  const DrawVertex& first = list.vertices.front();
  const int vertexCount = static_cast<int>(list.vertices.size());
  constexpr int kStride = static_cast<int>(sizeof(DrawVertex));
  for (const DrawCommand& command : list.commands) {
    if (command.indexCount == 0) continue;
    const SDL_Rect clip{command.clip.x, command.clip.y, command.clip.width, command.clip.height};
    if (clip.w <= 0 || clip.h <= 0) continue;
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_Texture* texture = nullptr;
    if (command.texture != kNoTexture) {
      texture = Upload(textures, command.texture);
      if (texture == nullptr) continue;  // a picture let go: nothing rather than a blank box
      SDL_SetTextureBlendMode(texture, ToSdl(command.blend));
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, ToSdl(command.blend));
    }
    SDL_RenderGeometryRaw(renderer_, texture, &first.x, kStride, reinterpret_cast<const SDL_Color*>(&first.color),
                          kStride, texture != nullptr ? &first.u : nullptr, kStride, vertexCount,
                          list.indices.data() + command.firstIndex, static_cast<int>(command.indexCount), 4);
  }
}

}  // namespace engine
