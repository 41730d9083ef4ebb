#pragma once
// A wall's door: a WallWidth-wide piece at its record's left edge that shatters and bursts in
// the player's colour when the player flies through.
#include "src/level/level_wall_door.h"
#include "src/pooling/class_attributes.h"
#include "src/objects/wall_part.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class WallDoor : public WallPart, public ILevelWallDoor {
 public:
  // Set in the template.
  engine::ParticleSystem* _blowEffect = nullptr;

  void Init(const WallPartRef& part) override;
  void Blow(float speed) override;

  engine::Transform& GetTransform() override { return *cachedTransform(); }
  WallPartData* GetData() const override { return data.get(); }
};

template <>
struct ClassAttributes<WallDoor> {
  static constexpr PooledObjectAttribute pooledObject{20};
  static constexpr TemplatePathAttribute templatePath{"Prefabs/Level/WallDoor"};
  static inline const AttributeRegistration<WallDoor> registration;
};

}  // namespace game
