#pragma once
// The materials the world visual controller recolours. Every door piece and every obstacle
// piece share one each: recolouring it recolours every wall on screen, and broken doors take
// the material of the piece they replace. The background is a three-colour gradient ("_ColorTop",
// "_ColorMid", "_ColorBot") that every world's backdrop paints itself from.
#include "engine/render/material.h"

namespace game {

class LevelMaterials {
 public:
  // A door is a pane of light: it adds its colour at this strength, so the world behind it
  // shows through, while obstacles are solid.
  static constexpr float DoorAlpha = 0.6f;

  static const engine::MaterialPtr& Door();
  static const engine::MaterialPtr& Obstacle();
  static const engine::MaterialPtr& Background();
};

}  // namespace game
