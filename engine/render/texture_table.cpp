#include "engine/render/texture_table.h"

#include <utility>

namespace engine {

TextureId TextureTable::NewEntry() {
  if (!free_.empty()) {
    const TextureId id = free_.back();
    free_.pop_back();
    return id;
  }
  entries_.emplace_back();
  return static_cast<TextureId>(entries_.size() - 1);
}

TextureId TextureTable::Add(std::vector<uint32_t> pixels, int width, int height) {
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) {
    return kNoTexture;
  }
  const TextureId id = NewEntry();
  Entry& entry = entries_[static_cast<size_t>(id)];
  entry.owned = std::move(pixels);
  entry.image = {entry.owned.data(), width, height, NextVersion()};
  return id;
}

TextureId TextureTable::AddView() {
  const TextureId id = NewEntry();
  entries_[static_cast<size_t>(id)].image = {nullptr, 0, 0, NextVersion()};
  return id;
}

void TextureTable::SetView(TextureId id, const uint32_t* pixels, int width, int height, uint64_t version) {
  if (id < 0 || id >= size()) return;
  Entry& entry = entries_[static_cast<size_t>(id)];
  // The owner's version counts its own changes; ours also changes when the view moves.
  if (entry.image.pixels == pixels && entry.image.width == width && entry.image.height == height &&
      entry.ownerVersion == version) {
    return;
  }
  const bool valid = pixels != nullptr && width > 0 && height > 0;
  entry.image = {valid ? pixels : nullptr, valid ? width : 0, valid ? height : 0, NextVersion()};
  entry.ownerVersion = version;
}

TextureId TextureTable::Sprite(const SpritePtr& sprite) {
  if (sprite == nullptr || sprite->width <= 0 || sprite->height <= 0 ||
      sprite->rgba.size() < static_cast<size_t>(sprite->width) * static_cast<size_t>(sprite->height)) {
    return kNoTexture;
  }
  auto found = bySprite_.find(sprite.get());
  if (found != bySprite_.end()) {
    entries_[static_cast<size_t>(found->second)].usedFrame = frame_;
    return found->second;
  }
  const TextureId id = NewEntry();
  Entry& entry = entries_[static_cast<size_t>(id)];
  entry.sprite = sprite;
  entry.usedFrame = frame_;
  entry.image = {sprite->rgba.data(), sprite->width, sprite->height, NextVersion()};
  bySprite_.emplace(sprite.get(), id);
  return id;
}

void TextureTable::NextFrame() {
  for (auto it = bySprite_.begin(); it != bySprite_.end();) {
    Entry& entry = entries_[static_cast<size_t>(it->second)];
    if (entry.usedFrame < frame_) {
      entry.sprite.reset();
      entry.image = {nullptr, 0, 0, NextVersion()};
      free_.push_back(it->second);
      it = bySprite_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

const TextureImage* TextureTable::Find(TextureId id) const {
  if (id < 0 || id >= size()) return nullptr;
  const TextureImage& image = entries_[static_cast<size_t>(id)].image;
  return image.pixels != nullptr ? &image : nullptr;
}

}  // namespace engine
