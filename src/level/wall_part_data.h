#pragma once
// One part of a wall, a door or an obstacle, in wall-local X (0 is the corridor's left side).
// A pooled record, always held through a shared pointer.
#include <memory>

#include "src/pooling/class_attributes.h"

namespace game {

struct WallPartData {
  // Written out so that a fresh record is not zeroed before its member initialisers run.
  WallPartData() {}

  float position = 0.0f;  // left edge
  float width = 0.0f;
  int score = 0;  // doors only

  void Init(float position_, float width_, int score_) {
    position = position_;
    width = width_;
    score = score_;
  }
};

template <>
struct ClassAttributes<WallPartData> {
  static constexpr PooledObjectAttribute pooledObject{50};
  static inline const AttributeRegistration<WallPartData> registration;
};

}  // namespace game
