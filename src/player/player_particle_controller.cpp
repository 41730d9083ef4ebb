/*
 * Colours the halo and its two rings from the world data and rescales them with the level speed.
 * Init touches only colours, SetSpeed only sizes, lifetime and density, and Stop and Play switch
 * the whole effect. SetSpeed works from the fixed start values and not from its last result, so
 * repeated calls do not add up. A part that is null is skipped and the others still work.
 */
#include "src/player/player_particle_controller.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "engine/render/gradient.h"
#include "engine/render/min_max_gradient.h"
#include "engine/render/sprite_renderer.h"
#include "src/core/main_constants.h"

namespace game {

void PlayerParticleController::Init(const WorldStaticData& worldStaticData) {
  if (_outlineSprite != nullptr) _outlineSprite->SetColor(worldStaticData.middleParticlesColor.WithAlpha(1.0f));
  if (_outlineInnerSprite != nullptr) _outlineInnerSprite->SetColor(worldStaticData.sideParticlesColor.WithAlpha(1.0f));
  // A stepped gradient of the world's colours, sampled at random: every particle starts with
  // one of them, each as likely.
  if (_particleSystem == nullptr) return;
  const auto colors = worldStaticData.Colors();
  std::vector<engine::GradientColorKey> keys;
  keys.reserve(colors.size());
  const float count = static_cast<float>(colors.size());
  // Each key marks the upper end of its colour's band: four colours give 0.25, 0.5, 0.75 and 1,
  // four bands of equal width.
  for (size_t i = 0; i < colors.size(); ++i) keys.push_back({colors[i], (i + 1) / count});
  _particleSystem->main().startColor = engine::MinMaxGradient(engine::Gradient(std::move(keys), engine::Gradient::Mode::Fixed));
}

void PlayerParticleController::SetSpeed(float speed) {
  const float t = (speed - MainConstants::StartMaxLevelSpeed) /
                  (MainConstants::EndMaxLevelSpeed - MainConstants::StartMaxLevelSpeed);
  // The clamp keeps the scale between 1.1 and 1.4: a speed halfway between the two limits gives
  // 1.25, and one below the first still gives 1.1.
  const float s = _startScale + (_endScale - _startScale) * std::clamp(t, 0.0f, 1.0f);
  if (_outlineSprite != nullptr) _outlineSprite->transform().SetLocalScale({s, s, 1.0f});
  // The inner ring moves half as far from 1 as the outer: 1.1 gives 1.05 and 1.4 gives 1.2.
  const float inner = s * 0.5f + 0.5f;
  if (_outlineInnerSprite != nullptr) _outlineInnerSprite->transform().SetLocalScale({inner, inner, 1.0f});

  if (_particleSystem == nullptr) return;
  const float r = speed / MainConstants::StartMaxLevelSpeed;
  // A stopped level (speed 0) would make the lifetime infinite; the halo keeps the last one.
  if (r > 0.0f) _particleSystem->main().startLifetimeMultiplier = _startLifetime / r;
  // The ratio r is not clamped. At r = 2 the lifetime halves, the size doubles and the rate grows
  // eightfold; at r = 0 rate and size are both 0.
  _particleSystem->emission().rateOverDistanceMultiplier = r * r * r * _startCount;
  _particleSystem->main().startSize = engine::MinMaxCurve(r * _startSize.constantMin, r * _startSize.constantMax);
}

void PlayerParticleController::Stop() {
  if (_outlineSprite != nullptr) _outlineSprite->gameObject().SetActive(false);
  if (_outlineInnerSprite != nullptr) _outlineInnerSprite->gameObject().SetActive(false);
  if (_particleSystem != nullptr) _particleSystem->Stop();
}

void PlayerParticleController::Play() {
  if (_outlineSprite != nullptr) _outlineSprite->gameObject().SetActive(true);
  if (_outlineInnerSprite != nullptr) _outlineInnerSprite->gameObject().SetActive(true);
  if (_particleSystem != nullptr) _particleSystem->Play();
}

}  // namespace game
