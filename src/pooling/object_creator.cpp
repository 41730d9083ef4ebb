#include "src/pooling/object_creator.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace game {

void ObjectCreator::Initialize(IObjectsPool* objectsPool) {
  s_objectsPool = objectsPool;
  auto* object = dynamic_cast<engine::Object*>(objectsPool);
  s_tracked = object != nullptr;
  s_poolId = object != nullptr ? object->id() : engine::ObjectId{};
}

void ObjectCreator::Forget() {
  s_objectsPool = nullptr;
  s_tracked = false;
}

void ObjectCreator::ReportNoPool() {
  engine::Log::Error("ObjectCreator: no objects pool, the object is made or released without it");
}

void ObjectCreator::DisableSceneObject(ComponentExt* obj) {
  if (obj == nullptr) return;
  if (IObjectsPool* pool = RequirePool()) {
    pool->PushSceneObject(obj);
  } else {
    engine::Destroy(&obj->gameObject());
  }
}

}  // namespace game
