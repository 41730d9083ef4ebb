#pragma once
// The two materials every door piece and every obstacle piece share: recolouring one recolours
// every wall on screen, and broken doors take the material of the piece they replace.
#include "engine/render/material.h"

namespace game {

class LevelMaterials {
 public:
  // A door is a pane of light: it adds its colour at this strength, so the world behind it
  // shows through, while obstacles are solid.
  static constexpr float DoorAlpha = 0.6f;

  static const engine::MaterialPtr& Door();
  static const engine::MaterialPtr& Obstacle();
};

}  // namespace game
