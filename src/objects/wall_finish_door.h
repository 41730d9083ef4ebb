#pragma once
// The breakable piece of the finish wall: WallWidth wide, it bursts wherever the player reaches
// the wall.
#include "src/pooling/class_attributes.h"
#include "src/objects/wall_part.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class WallFinishDoor : public WallPart {
 public:
  // Set in the template.
  engine::ParticleSystem* _blowEffect = nullptr;
  engine::ParticleSystem* _mainModule = nullptr;  // kept for the layout; not used by code

  void Init(const WallPartRef& part) override;
  void Blow(float speed);
};

template <>
struct ClassAttributes<WallFinishDoor> {
  static constexpr PooledObjectAttribute pooledObject{1};
  static constexpr TemplatePathAttribute templatePath{"Prefabs/Level/WallFinishDoor"};
  static inline const AttributeRegistration<WallFinishDoor> registration;
};

}  // namespace game
