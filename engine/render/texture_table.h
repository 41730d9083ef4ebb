#pragma once
// The pictures a frame's draw list refers to by id: engine images of 0xRRGGBBAA words, top row
// first (sprites, the particle dot, the glyph atlas). A picture is registered once and keeps its
// id while it is in use; `version` changes whenever an id's pixels do, so that a backend which
// uploads pictures knows when to upload again.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace engine {

struct TextureImage {
  const uint32_t* pixels = nullptr;  // null: nothing under this id (any more)
  int width = 0, height = 0;
  uint64_t version = 0;
};

class TextureTable {
 public:
  // Pixels the table keeps for its whole life.
  TextureId Add(std::vector<uint32_t> pixels, int width, int height);
  // Pixels kept elsewhere (the glyph atlas), shown as SetView last gave them.
  TextureId AddView();
  void SetView(TextureId id, const uint32_t* pixels, int width, int height, uint64_t version);

  // A sprite's picture, under the same id while it is used from frame to frame; kNoTexture
  // for a sprite without pixels. The table holds the sprite until a frame passes without it.
  TextureId Sprite(const SpritePtr& sprite);
  // Starts a frame: sprites not asked for during the frame before are let go, and their ids
  // may name other pictures from now on.
  void NextFrame();

  // Null for an id that names nothing.
  const TextureImage* Find(TextureId id) const;
  TextureId size() const { return static_cast<TextureId>(entries_.size()); }
  // Sprites held now.
  size_t spritesHeld() const { return bySprite_.size(); }

 private:
  struct Entry {
    TextureImage image;
    std::vector<uint32_t> owned;
    SpritePtr sprite;
    uint64_t usedFrame = 0;
    uint64_t ownerVersion = 0;  // a view's, as its owner counts
  };
  TextureId NewEntry();
  uint64_t NextVersion() { return ++versions_; }

  std::vector<Entry> entries_;
  std::vector<TextureId> free_;  // sprite slots let go
  std::unordered_map<const engine::Sprite*, TextureId> bySprite_;
  uint64_t frame_ = 1;
  uint64_t versions_ = 0;
};

}  // namespace engine
