/*
 * Puts one shared material on the fragments, plays their break animation and gives the object back
 * to its pool; null fragments are skipped, and without an animator nothing plays.
 */
#include "src/objects/broken_wall_door.h"

#include "engine/core/scene_object.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "src/pooling/object_creator.h"

namespace game {

void BrokenWallDoor::Init(const engine::MaterialPtr& material) {
  for (engine::MeshRenderer* fragment : _renderer) {
    if (fragment != nullptr) fragment->SetSharedMaterial(material);
  }
}

void BrokenWallDoor::Animate(float speed) {
  if (_animator == nullptr) return;
  _animator->SetSpeed(speed);
  _animator->Play(BreakState);
}

void BrokenWallDoor::Destroy() { ObjectCreator::DisableSceneObject(this); }

}  // namespace game
