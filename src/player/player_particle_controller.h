#pragma once
// The halo of particles and the two outline rings around the player, tuned by the level speed:
// faster play gives larger rings and shorter-lived, larger, denser particles.
#include "engine/render/min_max_curve.h"
#include "src/core/component_ext.h"
#include "src/progress/world_static_data.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PlayerParticleController : public ComponentExt {
 public:
  static constexpr float _startScale = 1.1f;
  static constexpr float _endScale = 1.4f;

  engine::ParticleSystem* _particleSystem = nullptr;
  engine::SpriteRenderer* _outlineSprite = nullptr;
  engine::SpriteRenderer* _outlineInnerSprite = nullptr;
  // Halo settings at the reference speed.
  float _startLifetime = 1.0f;
  engine::MinMaxCurve _startSize{0.0f, 0.0f};  // only its two constants are used
  float _startCount = 1.0f;

  void Init(const WorldStaticData& worldStaticData);
  void SetSpeed(float speed);
  void Stop();
  void Play();
};

}  // namespace game
