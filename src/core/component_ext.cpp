/*
 * Fills the transform cache on first use and reads it through the accessor, so SetParent works
 * even when nothing has asked for the transform before.
 */
#include "src/core/component_ext.h"

#include "engine/core/scene_object.h"

namespace game {

engine::Transform* ComponentExt::cachedTransform() {
  if (_transform == nullptr) _transform = &transform();
  return _transform;
}

void ComponentExt::SetParent(engine::Transform* parent) {
  engine::Transform* own = cachedTransform();
  own->SetParent(parent, true);
  if (parent != nullptr) gameObject().SetLayerRecursively(parent->gameObject().layer());
}

void ComponentExt::SetActive(bool active) { gameObject().SetActive(active); }

}  // namespace game
