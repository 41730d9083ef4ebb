#pragma once
// One obstacle piece: a one-unit mesh stretched to its record's width, shown only while that
// width is above zero.
#include "src/pooling/class_attributes.h"
#include "src/objects/wall_part.h"

namespace game {

class WallObstaclePart : public WallPart {
 public:
  void Init(const WallPartRef& part) override;
  void Blow(float speed);
};

template <>
struct ClassAttributes<WallObstaclePart> {
  static constexpr PooledObjectAttribute pooledObject{30};
  static constexpr TemplatePathAttribute templatePath{"Prefabs/Level/WallObstaclePart"};
  static inline const AttributeRegistration<WallObstaclePart> registration;
};

}  // namespace game
