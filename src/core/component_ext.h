#pragma once
// Base of every scene component of the game: a cached transform and the two placement helpers
// that pooled objects and windows use.
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace game {

class ComponentExt : public engine::Component {
 public:
  // The object's transform, fetched from the engine once. A component dies with its object, so
  // the cached pointer never outlives the transform.
  engine::Transform* cachedTransform();

  // Re-parents keeping the world placement, then gives this object and all its descendants the
  // parent's layer. A null parent makes the object a root and leaves the layers alone.
  void SetParent(engine::Transform* parent);
  void SetActive(bool active);

 protected:
  engine::Transform* _transform = nullptr;
};

}  // namespace game
