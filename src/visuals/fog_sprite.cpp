/*
 * Multiplies channel by channel, alpha included, so 0.5 under a fog value of 0.8 becomes 0.4.
 */
#include "src/visuals/fog_sprite.h"

#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void FogSprite::Start() {
  if (_sprite == nullptr) return;
  const engine::Color own = _sprite->color();
  const engine::Color fog = engine::RenderSettings::fogColor();
  _sprite->SetColor({own.r * fog.r, own.g * fog.g, own.b * fog.b, own.a * fog.a});
}

}  // namespace game
