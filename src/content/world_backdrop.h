#pragma once
// Every world's background object: a ceiling and a floor far above and below the corridor,
// reaching the horizon where the fog meets them. The front end draws two-colour gradients, so
// the backdrop splits the three-colour background material: the ceiling runs from its top
// colour to its mid colour, the floor from the mid colour to the bottom colour, and the
// camera's clear colour between them at the horizon is the mid colour too.
#include <cstdint>

#include "engine/render/material.h"
#include "src/core/component_ext.h"

namespace engine {
class SceneObject;
}

namespace game {

class WorldBackdrop : public ComponentExt {
 public:
  // Walls spawn 140 units ahead of the player; the fog is nearly full there so they fade in.
  // It starts just past the player, so each wall of a close row is a shade fainter than the
  // one before it instead of all of them merging into one block.
  static constexpr float FogStartDistance = 14.0f;
  static constexpr float FogEndDistance = 150.0f;

  // The three-colour material the world visual controller recolours.
  engine::MaterialPtr _backgroundMaterial;
  engine::MaterialPtr _upperMaterial;
  engine::MaterialPtr _lowerMaterial;

  // The templates under the worlds' background paths ("Prefabs/Backgrounds/World0", ...).
  static void Register();
  // Ceiling and floor under `root`, seen from the main camera, painted from `background`.
  static void Build(engine::SceneObject& root, engine::MaterialPtr background);

  void Awake() override { Refresh(); }
  // Follows the background material when it is recoloured after this backdrop was made.
  void LateUpdate() override;

 private:
  void Refresh();
  uint64_t _seenVersion = ~uint64_t{0};
};

}  // namespace game
