#pragma once
// The shattered copy of a door that takes a blown piece's place: its fragments take the piece's
// material and fly apart in the animator's "Break" state. It stays under the piece until the
// piece goes back to its pool, and goes back with it.
#include <vector>

#include "engine/core/storage_allocator.h"
#include "engine/render/material.h"
#include "src/core/component_ext.h"
#include "src/pooling/class_attributes.h"
#include "src/pooling/i_pooled_object.h"

namespace engine {
class Animator;
class MeshRenderer;
}  // namespace engine

namespace game {

class BrokenWallDoor : public ComponentExt, public IPooledObject {
 public:
  static constexpr const char* BreakState = "Break";

  // Set in the template.
  engine::Animator* _animator = nullptr;
  engine::StorageVector<engine::MeshRenderer*> _renderer;

  void Init(const engine::MaterialPtr& material);
  // `speed` is the playback rate: 1 plays the break at its authored pace.
  void Animate(float speed);
  void Destroy() override;
};

template <>
struct ClassAttributes<BrokenWallDoor> {
  static constexpr PooledObjectAttribute pooledObject{5};
  static constexpr TemplatePathAttribute templatePath{"Prefabs/Level/BrokenWallDoor"};
  static inline const AttributeRegistration<BrokenWallDoor> registration;
};

}  // namespace game
