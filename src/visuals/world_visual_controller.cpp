/*
 * Spreads one world's static data over the scene's materials, fog, particles and background
 * object, then publishes its gameplay colours through ColorController. The materials and effects
 * are assigned from outside, and the property ids are looked up on first use and kept.
 */
#include "src/visuals/world_visual_controller.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "src/progress/world_data.h"
#include "src/progress/world_static_data.h"
#include "src/visuals/color_controller.h"

namespace game {

int WorldVisualController::Color() {
  static const int id = engine::Material::PropertyId("_Color");
  return id;
}
int WorldVisualController::MidColor() {
  static const int id = engine::Material::PropertyId("_ColorMid");
  return id;
}
int WorldVisualController::TopColor() {
  static const int id = engine::Material::PropertyId("_ColorTop");
  return id;
}
int WorldVisualController::BotColor() {
  static const int id = engine::Material::PropertyId("_ColorBot");
  return id;
}

// A world without static data leaves the scene as it is.
void WorldVisualController::ApplyWorld(const WorldData& worldData) {
  if (worldData.staticData != nullptr) ApplyWorld(*worldData.staticData);
}

namespace {
// Stops each effect before changing its start colour and plays it again afterwards; handles that
// have gone null are skipped.
void Restart(const std::vector<engine::Handle<engine::ParticleSystem>>& effects, const engine::Color& color) {
  for (const auto& handle : effects) {
    engine::ParticleSystem* effect = handle.Get();
    if (effect == nullptr) continue;
    effect->Stop();
    effect->main().startColor = engine::MinMaxGradient(color);
    effect->Play();
  }
}
}  // namespace

// A missing material, effect or container skips only its own part; the fog and the ColorController
// colours are set regardless.
void WorldVisualController::ApplyWorld(const WorldStaticData& w) {
  if (_backgroundMaterial != nullptr) {
    _backgroundMaterial->SetColor(TopColor(), w.backgroundTopColor);
    _backgroundMaterial->SetColor(MidColor(), w.backgroundMidColor);
    _backgroundMaterial->SetColor(BotColor(), w.backgroundBottomColor);
  }
  engine::RenderSettings::SetFogColor(w.backgroundMidColor);
  // Alpha is multiplied, not replaced: 0.8 with a _doorAlpha of 0.5 gives 0.4. The world's own
  // colour stays unchanged, so applying it again does not fade the doors further.
  if (_doorMaterial != nullptr) _doorMaterial->SetColor(Color(), w.allowColor.WithAlpha(w.allowColor.a * _doorAlpha));
  if (_obstacleMaterial != nullptr) _obstacleMaterial->SetColor(Color(), w.wrongColor);
  // Unlike the side and middle effects, the player's is recoloured without being restarted.
  if (engine::ParticleSystem* player = _playerParticle.Get()) {
    player->main().startColor = engine::MinMaxGradient(w.allowColor);
  }
  Restart(_sideParticles, w.sideParticlesColor);
  Restart(_middleParticles, w.middleParticlesColor);

  if (engine::SceneObject* container = _backgroundContainer.Get()) {
    engine::Transform& parent = container->transform();
    for (size_t i = 0; i < parent.childCount(); ++i) engine::Destroy(&parent.GetChild(i)->gameObject());
    // Cleared before loading, so background() returns null rather than the old object when the
    // template can't be found.
    _background = {};
    if (engine::SceneObject* backgroundTemplate = engine::Resources::Load(w.backgroundTemplate)) {
      _background = engine::Handle<engine::SceneObject>(engine::Instantiate(backgroundTemplate, &parent));
    } else {
      engine::Log::Warning("No background " + w.backgroundTemplate + " for world " + std::to_string(w.id));
    }
  }

  // Elements that recolour on OnWorldChanged read these values, so the event must be raised after
  // this method returns.
  ColorController::PlayerColor = w.allowColor;
  ColorController::WrongColor = w.wrongColor;
}

}  // namespace game
