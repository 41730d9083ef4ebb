#pragma once
// Applies a world to the scene: the background gradient, the fog, the materials every door and
// obstacle piece share, the player's and the ambient particles, the background object, and the
// gameplay colours of ColorController. Raising OnWorldChanged is left to the caller (the world
// module), after it has recorded the new current world.
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "src/core/component_ext.h"
#include "src/progress/i_world_visual_controller.h"

namespace engine {
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace game {

class WorldStaticData;

class WorldVisualController : public ComponentExt, public IWorldVisualController {
 public:
  // Material property ids, made once from their names.
  static int Color();
  static int MidColor();
  static int TopColor();
  static int BotColor();

  engine::Handle<engine::SceneObject> _backgroundContainer;
  engine::MaterialPtr _backgroundMaterial;
  engine::MaterialPtr _doorMaterial;
  engine::MaterialPtr _obstacleMaterial;
  engine::Handle<engine::ParticleSystem> _playerParticle;
  std::vector<engine::Handle<engine::ParticleSystem>> _sideParticles;
  std::vector<engine::Handle<engine::ParticleSystem>> _middleParticles;
  // Doors are panes of light: the door colour's alpha is scaled by this.
  float _doorAlpha = 1.0f;

  void ApplyWorld(const WorldData& worldData) override;
  void ApplyWorld(const WorldStaticData& worldStaticData);

  // The background object made by the last ApplyWorld; null before, or when the world's
  // template is missing.
  engine::SceneObject* background() const { return _background.Get(); }

 private:
  engine::Handle<engine::SceneObject> _background;
};

}  // namespace game
