#pragma once
// A sprite that sinks into the fog: when it starts, its colour is multiplied by the fog colour
// of that moment. Once only; a later world change leaves it as it is.
#include "src/core/component_ext.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class FogSprite : public ComponentExt {
 public:
  engine::SpriteRenderer* _sprite = nullptr;

  void Start() override;
};

}  // namespace game
