#pragma once
// A set of fragments that can all be put back where they started. No game code calls it; it is
// there for animation and event bindings.
#include <vector>

#include "src/core/component_ext.h"

namespace engine {
class SceneObject;
}

namespace game {

class BrokenObjectPart;

class BrokenObject : public ComponentExt {
 public:
  engine::SceneObject* GFX = nullptr;  // the visual root; not used by code
  std::vector<BrokenObjectPart*> parts;

  void ResetObject();
};

}  // namespace game
