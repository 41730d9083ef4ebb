#pragma once
// A world's look on the level scene: the backdrop, the fog, the shared door and obstacle
// materials, the gameplay colours, the ambient streaks and the player's trail and halo.
#include <span>

#include "engine/render/material.h"

namespace engine {
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace game {

class WorldStaticData;

struct WorldLook {
  // Walls spawn 140 units ahead of the player; the fog is nearly full there so they fade in.
  // It starts just past the player, so each wall of a close row is a shade fainter than the
  // one before it instead of all of them merging into one block.
  static constexpr float FogStartDistance = 14.0f;
  static constexpr float FogEndDistance = 150.0f;

  // The backdrop is two gradients: the upper one from the top colour down to the mid colour at
  // the horizon, the lower one from the mid colour down to the bottom colour.
  static const engine::MaterialPtr& BackgroundUpper();
  static const engine::MaterialPtr& BackgroundLower();

  // A ceiling and a floor far above and below the corridor, under `parent`, seen from the
  // camera at `cameraPosition`. They reach the horizon, where the fog (the mid colour) meets
  // them, and they lie behind everything else so every other shape is drawn over them.
  static void BuildBackdrop(engine::SceneObject& parent);
};

// Recolours the scene with `world`; `sideParticles` are the ambient streaks at the sides of
// the corridor (restarted in their new colour). Raises UIEventManager::OnWorldChanged last, on
// which the player's trail reads WorldModule::currentWorld.
void ApplyWorldLook(const WorldStaticData& world, std::span<engine::ParticleSystem* const> sideParticles = {});

}  // namespace game
