/*
 * Flattens a captured frame into one run of bytes and rebuilds it on the other side. Both
 * functions go through the same sequence: sizes, camera, clear colour, shapes and geometry, the
 * sprite table, interface items, then the ad card. A field added to one must be added to the other
 * at the same place. Sprite pointers cannot travel, so items carry positions in the sprite table
 * instead, and the reader checks counts and positions before using them.
 */
#include "engine/backend/sdl/frame_bytes.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/byte_stream.h"

namespace engine {
namespace {

// Stands for a null sprite pointer, and is the lowest sprite number the reader accepts.
constexpr int32_t kNoSprite = -1;

// The plain part of an interface item; its sprite and text go separately.
struct UiValues {
  Rect rect, clip;
  Color color;
  float fillAmount, fontSize, scaleY;
  // Here `sprite` is a position in the sprite table, or kNoSprite.
  int32_t alignment, sprite;
  bool clipped, image, filled, horizontal, wrap, bold;
};

struct CardValues {
  float remainingSeconds;
  bool visible, rewarded, rewardEarned;
};

// The plain fields an item or card shares with its travelling form, copied either way.
template <typename To, typename From>
void CopyItemValues(To& to, const From& from) {
  to.rect = from.rect;
  to.clip = from.clip;
  to.color = from.color;
  to.fillAmount = from.fillAmount;
  to.fontSize = from.fontSize;
  to.scaleY = from.scaleY;
  to.alignment = from.alignment;
  to.clipped = from.clipped;
  to.image = from.image;
  to.filled = from.filled;
  to.horizontal = from.horizontal;
  to.wrap = from.wrap;
  to.bold = from.bold;
}
template <typename To, typename From>
void CopyCardValues(To& to, const From& from) {
  to.remainingSeconds = from.remainingSeconds;
  to.visible = from.visible;
  to.rewarded = from.rewarded;
  to.rewardEarned = from.rewardEarned;
}

}  // namespace

void WriteFrameBytes(const SceneRenderer::Frame& frame, std::vector<unsigned char>& out) {
  ByteWriter o(out);
  o.Put<int32_t>(frame.width);
  o.Put<int32_t>(frame.height);
  o.Put<int32_t>(frame.screenWidth);
  o.Put<int32_t>(frame.screenHeight);
  o.Put(frame.camera);
  o.Put(frame.clear);
  o.Array(frame.shapes);
  o.Array(frame.geometry.vertices);
  o.Array(frame.geometry.indices);
  o.Array(frame.backdrop.vertices);
  o.Array(frame.backdrop.indices);

  // The shapes' sprites keep their numbers; the interface's are added after them.
  std::vector<const Sprite*> sprites;
  std::unordered_map<const Sprite*, int32_t> numbers;
  auto number = [&](const SpritePtr& sprite) {
    if (sprite == nullptr) return kNoSprite;
    // A sprite seen before keeps its first number, since emplace does not replace an entry. With
    // frame.sprites {A, B} and items using B, none and C, the items get 1, -1 and 2, and the table
    // is A, B, C.
    auto [found, added] = numbers.emplace(sprite.get(), static_cast<int32_t>(sprites.size()));
    if (added) sprites.push_back(sprite.get());
    return found->second;
  };
  // Numbers match positions in frame.sprites as long as it holds no null or repeated entry, as
  // those take no new number.
  for (const SpritePtr& sprite : frame.sprites) number(sprite);
  const size_t shapeSprites = frame.sprites.size();
  std::vector<int32_t> uiSprites;
  // Done before the table is written, because items may add sprites to it and its count goes out
  // first.
  for (size_t i = 0; i < frame.uiCount; ++i) uiSprites.push_back(number(frame.ui[i].sprite));
  o.Put<uint64_t>(shapeSprites);
  o.Put<uint64_t>(sprites.size());
  for (const Sprite* sprite : sprites) {
    o.Text(sprite->name);
    o.Put<int32_t>(sprite->width);
    o.Put<int32_t>(sprite->height);
    o.Put<uint64_t>(sprite->rgba.size());
    o.Bytes(sprite->rgba.data(), sprite->rgba.size() * sizeof(uint32_t));
  }

  o.Put<uint64_t>(frame.uiCount);
  for (size_t i = 0; i < frame.uiCount; ++i) {
    const SceneRenderer::UiItem& item = frame.ui[i];
    UiValues v;
    std::memset(static_cast<void*>(&v), 0, sizeof v);  // padding too: the bytes leave the process
    CopyItemValues(v, item);
    v.sprite = uiSprites[i];
    o.Put(v);
    o.Text(item.text);
  }
  const HouseAdCard& card = frame.adCard;
  CardValues c;
  std::memset(static_cast<void*>(&c), 0, sizeof c);
  CopyCardValues(c, card);
  o.Put(c);
  o.Text(card.title);
  o.Text(card.adUnitId);
}

bool ReadFrameBytes(const unsigned char* bytes, size_t size, SceneRenderer::Frame& frame) {
  ByteReader in(bytes, size);
  int32_t width = 0, height = 0, screenWidth = 0, screenHeight = 0;
  if (!in.Get(width) || !in.Get(height) || !in.Get(screenWidth) || !in.Get(screenHeight)) return false;
  frame.width = width;
  frame.height = height;
  frame.screenWidth = screenWidth;
  frame.screenHeight = screenHeight;
  if (!in.Get(frame.camera) || !in.Get(frame.clear) || !in.Array(frame.shapes) ||
      !in.Array(frame.geometry.vertices) || !in.Array(frame.geometry.indices) ||
      !in.Array(frame.backdrop.vertices) || !in.Array(frame.backdrop.indices)) {
    return false;
  }

  uint64_t shapeSprites = 0, spriteCount = 0;
  // The first shapeSprites entries are copied out of the table below, so that count may not exceed
  // the whole.
  if (!in.Get(shapeSprites) || !in.Get(spriteCount) || shapeSprites > spriteCount) return false;
  std::vector<SpritePtr> sprites;
  for (uint64_t i = 0; i < spriteCount; ++i) {
    auto sprite = std::make_shared<Sprite>();
    int32_t w = 0, h = 0;
    uint64_t pixels = 0;
    if (!in.Text(sprite->name) || !in.Get(w) || !in.Get(h) || !in.Get(pixels)) return false;
    // Checked before the resize, so a wrong count cannot ask for a huge buffer. Dividing avoids
    // the overflow that multiplying `pixels` could cause: 10 bytes left allow 2 pixels.
    if (pixels > in.Left() / sizeof(uint32_t)) return false;
    sprite->width = w;
    sprite->height = h;
    sprite->rgba.resize(static_cast<size_t>(pixels));
    in.Bytes(sprite->rgba.data(), sprite->rgba.size() * sizeof(uint32_t));
    sprites.push_back(std::move(sprite));
  }
  // Only the shapes' sprites go into the frame's list; those used by the interface alone are kept
  // alive by their items.
  frame.sprites.assign(sprites.begin(), sprites.begin() + static_cast<ptrdiff_t>(shapeSprites));
  // Shapes may only name the particle dot or a sprite that came with them.
  for (const SceneRenderer::Shape& shape : frame.shapes) {
    // The upper bound is exclusive: with 2 shape sprites the last valid texture is kFirstSprite +
    // 1.
    if (shape.texture < SceneRenderer::kNoTexture ||
        shape.texture >= SceneRenderer::kFirstSprite + static_cast<int>(shapeSprites)) {
      return false;
    }
    // Signs are tested first, since a negative value cast to size_t would turn huge. A shape with
    // first 6 and count 3 needs at least 9 indices.
    if (shape.first < 0 || shape.count < 0 ||
        static_cast<size_t>(shape.first) + static_cast<size_t>(shape.count) > frame.geometry.indices.size()) {
      return false;
    }
  }
  // Each index must name an existing vertex; geometry without indices passes.
  auto inRange = [](const SceneRenderer::Geometry& geometry) {
    for (int index : geometry.indices) {
      if (index < 0 || static_cast<size_t>(index) >= geometry.vertices.size()) return false;
    }
    return true;
  };
  if (!inRange(frame.geometry) || !inRange(frame.backdrop)) return false;

  uint64_t uiCount = 0;
  // An item takes more than one byte, so a count above the total size cannot be genuine and is
  // refused before the resize.
  if (!in.Get(uiCount) || uiCount > size) return false;
  // The list grows but never shrinks here; uiCount, not ui.size(), tells how many items belong to
  // this frame.
  if (frame.ui.size() < uiCount) frame.ui.resize(static_cast<size_t>(uiCount));
  for (uint64_t i = 0; i < uiCount; ++i) {
    SceneRenderer::UiItem& item = frame.ui[static_cast<size_t>(i)];
    UiValues v{};
    if (!in.Get(v) || !in.Text(item.text)) return false;
    if (v.sprite < kNoSprite || v.sprite >= static_cast<int32_t>(sprites.size())) return false;
    CopyItemValues(item, v);
    // Assigned in the null case too, so a reused item does not keep its earlier sprite.
    item.sprite = v.sprite == kNoSprite ? nullptr : sprites[static_cast<size_t>(v.sprite)];
  }
  frame.uiCount = static_cast<size_t>(uiCount);
  CardValues card{};
  HouseAdCard& ad = frame.adCard;
  if (!in.Get(card) || !in.Text(ad.title) || !in.Text(ad.adUnitId)) return false;
  CopyCardValues(ad, card);
  // Bytes left over mean the two ends disagree about the layout, so they count as failure.
  return in.AtEnd();
}

}  // namespace engine
