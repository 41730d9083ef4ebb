#pragma once
// The level's speed effect: streaks at both sides of the corridor rushing past the player. The
// level controller sets their start speed to the level speed and freezes them when it stops.
#include <vector>

namespace engine {
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace game {

// Adds the systems under `parent` (not under the moving level root: they stay with the player).
std::vector<engine::ParticleSystem*> BuildSpeedParticles(engine::SceneObject& parent);
// The same rush above the middle of the corridor, in the world's middle colour.
std::vector<engine::ParticleSystem*> BuildMiddleParticles(engine::SceneObject& parent);

}  // namespace game
