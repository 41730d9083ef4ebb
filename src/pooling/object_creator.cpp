/*
 * Takes scene objects back into the published pool, or destroys them when there is none, and
 * unpublishes a pool as it is destroyed.
 */
#include "src/pooling/object_creator.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace game {

// Defined with the publication it ends.
IObjectsPool::~IObjectsPool() { ObjectCreator::Withdraw(this); }

void ObjectCreator::ReportNoPool() {
  engine::Log::Error("ObjectCreator: no objects pool, the object is made or released without it");
}

void ObjectCreator::DisableSceneObject(ComponentExt* obj) {
  if (obj == nullptr) return;
  if (IObjectsPool* pool = RequirePool()) {
    pool->PushSceneObject(obj);
  } else {
    // Destroys the whole scene object, not just this component.
    engine::Destroy(&obj->gameObject());
  }
}

}  // namespace game
