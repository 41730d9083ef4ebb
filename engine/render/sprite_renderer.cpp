/*
 * Both constructors add the object's raw pointer to the list of live sprite renderers, and the
 * destructor takes it out again.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/render_list.h"

namespace engine {

SpriteRenderer::SpriteRenderer() { RenderList<SpriteRenderer>::Add(this); }
SpriteRenderer::SpriteRenderer(SpritePtr sprite, Vector2 size) : sprite_(std::move(sprite)), size_(size) {
  RenderList<SpriteRenderer>::Add(this);
}
SpriteRenderer::~SpriteRenderer() { RenderList<SpriteRenderer>::Remove(this); }

}  // namespace engine
