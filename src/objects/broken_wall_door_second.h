#pragma once
// The second look of a shattered door, with its own template and pool.
#include "src/objects/broken_wall_door.h"

namespace game {

class BrokenWallDoorSecond : public BrokenWallDoor {};

template <>
struct ClassAttributes<BrokenWallDoorSecond> {
  static constexpr PooledObjectAttribute pooledObject{5};
  static constexpr TemplatePathAttribute templatePath{"Prefabs/Level/BrokenWallDoor2"};
  static inline const AttributeRegistration<BrokenWallDoorSecond> registration;
};

}  // namespace game
