/*
 * Resets a set of fragments through their own ResetPart, skipping null entries.
 */
#include "src/objects/broken_object.h"

#include "src/objects/broken_object_part.h"

namespace game {

void BrokenObject::ResetObject() {
  for (BrokenObjectPart* part : parts) {
    if (part != nullptr) part->ResetPart();
  }
}

}  // namespace game
