#pragma once
// A sprite drawn in the world as a tinted quad facing the camera, centred on the object.
#include "engine/core/math.h"
#include "engine/render/graphic.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Graphic {
 public:
  SpriteRenderer();
  explicit SpriteRenderer(SpritePtr sprite, Vector2 size = {1.0f, 1.0f});
  ~SpriteRenderer() override;

  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
  // Width and height in world units before the transform's scale.
  const Vector2& size() const { return size_; }
  void SetSize(const Vector2& size) { size_ = size; }
  // Higher orders draw over lower ones at equal depth.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool additive() const { return additive_; }
  void SetAdditive(bool additive) { additive_ = additive; }

 private:
  SpritePtr sprite_;
  Vector2 size_{1.0f, 1.0f};
  int sortingOrder_ = 0;
  bool additive_ = false;
};

}  // namespace engine
