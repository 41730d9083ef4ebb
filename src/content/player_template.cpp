#include "src/content/player_template.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/core/scene_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "src/player/line_controller.h"
#include "src/player/player_controller.h"
#include "src/player/player_particle_controller.h"
#include "src/player/player_trail_controller.h"

namespace game {

namespace {

// A white disc or ring with soft edges; tinted by its renderer. Radii are fractions of half
// the picture size.
engine::SpritePtr MakeRoundSprite(const char* name, int size, float inner, float outer) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  sprite->width = sprite->height = size;
  sprite->rgba.resize(static_cast<size_t>(size) * size);
  const float half = size * 0.5f;
  const float soft = 1.5f / half;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
      const float d = std::sqrt(dx * dx + dy * dy);
      float a = std::clamp((outer - d) / soft, 0.0f, 1.0f);
      if (inner > 0.0f) a *= std::clamp((d - inner) / soft, 0.0f, 1.0f);
      const auto alpha = static_cast<uint32_t>(a * 255.0f + 0.5f);
      sprite->rgba[static_cast<size_t>(y) * size + x] = 0xFFFFFF00u | alpha;
    }
  }
  return sprite;
}

engine::SceneObject& Child(engine::SceneObject& parent, const char* name) {
  return *engine::SceneObject::Create(name, &parent.transform());
}

}  // namespace

PlayerController* BuildPlayer(engine::SceneObject& root) {
  static const engine::SpritePtr kDisc = MakeRoundSprite("PlayerDisc", 64, 0.0f, 0.95f);
  static const engine::SpritePtr kRing = MakeRoundSprite("PlayerRing", 96, 0.82f, 0.95f);

  engine::SceneObject& body = Child(root, "Body");
  auto* bodySprite = body.AddComponent<engine::SpriteRenderer>(kDisc, engine::Vector2(0.45f, 0.45f));
  bodySprite->SetAdditive(true);
  bodySprite->SetSortingOrder(2);

  // The burst: one big shot of sparks in every direction, fast enough to read as an explosion
  // from the camera's distance, lingering a moment as they fade.
  engine::SceneObject& blow = Child(root, "Blow");
  blow.SetActive(false);
  auto* blowEffect = blow.AddComponent<engine::ParticleSystem>();
  {
    auto& main = blowEffect->main();
    main.duration = 1.0f;
    main.loop = false;
    main.startLifetime = engine::MinMaxCurve(0.4f, 0.85f);
    main.startSpeed = engine::MinMaxCurve(2.5f, 9.0f);
    main.startSize = engine::MinMaxCurve(0.08f, 0.3f);
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    main.maxParticles = 120;
    // Their own generator: how many sparks a frame makes must not shift the game's draws.
    main.randomSeed = 0x5eed0201u;
    blowEffect->emission().rateOverTime = 0.0f;
    blowEffect->emission().bursts = {{0.0f, 90}};
    blowEffect->shape().shapeType = engine::ParticleSystemShapeType::Sphere;
    blowEffect->colorOverLifetime().enabled = true;
  }

  engine::SceneObject& trail = Child(root, "Trail");
  auto* line = trail.AddComponent<engine::LineRenderer>();
  // The trail streams back towards the camera; it lives just long enough to reach it, so what
  // is seen of it fades out over its whole length instead of a few first points.
  line->SetStartWidth(0.1f);
  line->SetEndWidth(0.0f);
  line->SetUseWorldSpace(true);
  {
    auto material = std::make_shared<engine::Material>("Trail", "Unlit");
    material->SetBlendMode(engine::Material::BlendMode::Additive);
    line->SetSharedMaterial(material);
  }
  auto* lineController = trail.AddComponent<LineController>();
  lineController->_line = line;
  lineController->lifetime = 0.2f;

  // The halo sheds particles as the player steers; the controller scales them by speed.
  engine::SceneObject& halo = Child(root, "Halo");
  auto* haloParticles = halo.AddComponent<engine::ParticleSystem>();
  {
    auto& main = haloParticles->main();
    main.startLifetime = 1.0f;
    main.startSpeed = engine::MinMaxCurve(0.2f, 0.8f);
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    main.maxParticles = 400;
    main.randomSeed = 0x5eed0202u;
    haloParticles->emission().rateOverTime = 0.0f;
    haloParticles->emission().rateOverDistance = 1.0f;
    haloParticles->shape().shapeType = engine::ParticleSystemShapeType::Sphere;
    haloParticles->shape().radius = 0.15f;
    haloParticles->colorOverLifetime().enabled = true;
  }
  auto* particles = root.AddComponent<PlayerParticleController>();
  particles->_particleSystem = haloParticles;
  particles->_startLifetime = 0.45f;
  particles->_startSize = engine::MinMaxCurve(0.04f, 0.12f);
  particles->_startCount = 6.0f;

  engine::SceneObject& outline = Child(halo, "Outline");
  outline.transform().SetLocalScale({PlayerParticleController::_startScale, PlayerParticleController::_startScale, 1});
  auto* outlineSprite = outline.AddComponent<engine::SpriteRenderer>(kRing, engine::Vector2(0.75f, 0.75f));
  outlineSprite->SetAdditive(true);
  engine::SceneObject& outlineInner = Child(halo, "OutlineInner");
  auto* innerSprite = outlineInner.AddComponent<engine::SpriteRenderer>(kRing, engine::Vector2(0.75f, 0.75f));
  innerSprite->SetAdditive(true);
  innerSprite->SetSortingOrder(1);
  particles->_outlineSprite = outlineSprite;
  particles->_outlineInnerSprite = innerSprite;

  auto* trailController = root.AddComponent<PlayerTrailController>();
  trailController->_particleController = particles;
  trailController->_lineController = lineController;

  auto* player = root.AddComponent<PlayerController>();
  player->_renderer = bodySprite;
  player->_blowEffect = blowEffect;
  player->_trailController = trailController;
  return player;
}

}  // namespace game
