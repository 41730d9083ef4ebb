#pragma once
// Remembers where a fragment started, so an editor binding can put it back.
#include "engine/core/math.h"
#include "src/core/component_ext.h"

namespace game {

class BrokenObjectPart : public ComponentExt {
 public:
  engine::Vector3 startLocalPosition{0.0f, 0.0f, 0.0f};
  engine::Vector3 startScale{1.0f, 1.0f, 1.0f};
  engine::Quaternion startRotation{1.0f, 0.0f, 0.0f, 0.0f};

  void Start() override;
  void ResetPart();
};

}  // namespace game
