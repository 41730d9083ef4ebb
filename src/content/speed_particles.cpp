#include "src/content/speed_particles.h"

#include <cstdint>
#include <memory>

#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"

namespace game {
namespace {

engine::ParticleSystem* Streaks(engine::SceneObject& parent, const char* name, engine::Vector3 at, uint32_t seed) {
  engine::SceneObject* object = engine::SceneObject::Create(name, &parent.transform());
  // Ahead of the player, emitting back towards it (the emitter faces −Z).
  object->transform().SetLocalPosition(at);
  object->transform().SetLocalRotation(engine::Quaternion(glm::radians(engine::Vector3(0.0f, 180.0f, 0.0f))));
  auto* streaks = object->AddComponent<engine::ParticleSystem>();
  auto& main = streaks->main();
  main.loop = true;
  main.startLifetime = 1.6f;
  main.startSize = engine::MinMaxCurve(0.03f, 0.08f);
  main.startSpeed = 52.5f;
  main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
  main.maxParticles = 160;
  main.randomSeed = seed;
  auto& shape = streaks->shape();
  shape.shapeType = engine::ParticleSystemShapeType::Box;
  shape.boxSize = {3.0f, 5.0f, 20.0f};
  streaks->emission().rateOverTime = 60.0f;
  streaks->colorOverLifetime().enabled = true;
  streaks->colorOverLifetime().startAlpha = 0.8f;
  auto material = std::make_shared<engine::Material>("SpeedStreak", "Unlit");
  material->SetBlendMode(engine::Material::BlendMode::Additive);
  streaks->SetSharedMaterial(material);
  return streaks;
}

}  // namespace

std::vector<engine::ParticleSystem*> BuildSpeedParticles(engine::SceneObject& parent) {
  return {Streaks(parent, "SpeedLeft", {-6.0f, 0.5f, 70.0f}, 0x5eed0101u),
          Streaks(parent, "SpeedRight", {6.0f, 0.5f, 70.0f}, 0x5eed0102u)};
}

std::vector<engine::ParticleSystem*> BuildMiddleParticles(engine::SceneObject& parent) {
  // High over the corridor, where they never hide a wall: a thin sprinkle across the middle.
  engine::ParticleSystem* motes = Streaks(parent, "SpeedMiddle", {0.0f, 6.5f, 70.0f}, 0x5eed0103u);
  motes->shape().boxSize = {8.0f, 2.0f, 20.0f};
  // With the lifetime of 1.6 kept from the helper, about 38 are alive at once, below the cap of
  // 64.
  motes->emission().rateOverTime = 24.0f;
  motes->main().maxParticles = 64;
  motes->colorOverLifetime().startAlpha = 0.6f;
  return {motes};
}

}  // namespace game
