#pragma once
// A solid piece of the finish wall: a one-unit mesh stretched to its width. It stays active at
// width 0, where the zero scale hides it.
#include "src/pooling/class_attributes.h"
#include "src/objects/wall_part.h"

namespace game {

class WallFinishObstacle : public WallPart {
 public:
  void Init(const WallPartRef& part) override;
};

template <>
struct ClassAttributes<WallFinishObstacle> {
  static constexpr PooledObjectAttribute pooledObject{2};
  static constexpr TemplatePathAttribute templatePath{"Prefabs/Level/WallFinishObstacle"};
  static inline const AttributeRegistration<WallFinishObstacle> registration;
};

}  // namespace game
