/*
 * Start captures the fragment's local position, scale and rotation, and ResetPart writes them
 * back; until Start has run, the stored pose is the header's defaults.
 */
#include "src/objects/broken_object_part.h"

#include "engine/core/transform.h"

namespace game {

void BrokenObjectPart::Start() {
  const engine::Transform& t = transform();
  startLocalPosition = t.localPosition();
  startScale = t.localScale();
  startRotation = t.localRotation();
}

void BrokenObjectPart::ResetPart() {
  engine::Transform& t = transform();
  t.SetLocalPosition(startLocalPosition);
  t.SetLocalScale(startScale);
  t.SetLocalRotation(startRotation);
}

}  // namespace game
