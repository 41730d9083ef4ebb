#include "src/pooling/object_creator.h"

#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace game {
namespace {

IObjectsPool* s_objectsPool = nullptr;
// A pool that is also an engine object (the scene component) is checked for destruction.
bool s_tracked = false;
engine::ObjectId s_poolId{};

}  // namespace

void ObjectCreator::Initialize(IObjectsPool* objectsPool) {
  s_objectsPool = objectsPool;
  auto* object = dynamic_cast<engine::Object*>(objectsPool);
  s_tracked = object != nullptr;
  s_poolId = object != nullptr ? object->id() : engine::ObjectId{};
}

IObjectsPool* ObjectCreator::objectsPool() {
  if (s_objectsPool != nullptr && s_tracked && !engine::Object::IsAlive(s_poolId)) {
    s_objectsPool = nullptr;
    s_tracked = false;
  }
  return s_objectsPool;
}

IObjectsPool* ObjectCreator::RequirePool() {
  IObjectsPool* pool = objectsPool();
  if (pool == nullptr) engine::Log::Error("ObjectCreator: no objects pool, the object is made or released without it");
  return pool;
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
