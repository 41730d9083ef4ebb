/*
 * Keeps two lists of pools, one for scene objects and one for plain objects, and routes each take
 * and give-back to the pool of the object's class. A pool is made on the first take or push that
 * needs it, with its capacity read from the class's attribute at that moment. Scene objects are
 * parked inactive under the holder while idle; plain ones are merely held by their shared pointer.
 */
#include "src/pooling/objects_pool.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_name.h"

namespace game {

std::string ObjectsPool::MissingAttributeMessage(const std::type_info& type) {
  return "Can't create pool for object of type " + AttributesExtensions::NameOf(type) +
         ": not found PooledObjectAttribute attribute";
}

int ObjectsPool::RequirePoolSize(const std::type_info& type) const {
  const auto* attribute = AttributesExtensions::GetAttribute<PooledObjectAttribute>(type);
  if (attribute == nullptr) throw std::invalid_argument(MissingAttributeMessage(type));
  return attribute->PoolSize;
}

bool ObjectsPool::PoolExists(const std::type_info& type, EPoolObjectType objectType) const {
  return objectType == EPoolObjectType::Scene ? FindPool(_sceneObjectsPoolCollections, type) != nullptr
                                              : FindPool(_objectsPoolCollections, type) != nullptr;
}

void ObjectsPool::CreatePool(const std::type_info& type, EPoolObjectType objectType) {
  // Read before either list is touched, so the throw for an unmarked class leaves both unchanged.
  int size = RequirePoolSize(type);
  if (objectType == EPoolObjectType::Scene) {
    // AddPool replaces an existing pool with an empty one, so check PoolExists first if its idle
    // entries matter.
    AddPool(_sceneObjectsPoolCollections, type, size);
  } else {
    AddPool(_objectsPoolCollections, type, size);
  }
}

ComponentExt* ObjectsPool::TakeSceneObject(const std::type_info& type) {
  ScenePool* pool = FindPool(_sceneObjectsPoolCollections, type);
  if (pool == nullptr) {
    CreatePool(type, EPoolObjectType::Scene);
    return nullptr;
  }
  // The first Get dequeues the oldest live handle, the second unwraps it; an empty pool gives
  // null.
  return pool->Get().Get();
}

// The reference points into the list and must not be kept across the adding of another pool, which
// may move the elements.
ObjectsPool::ObjectPool& ObjectsPool::PlainPool(const std::type_info& type) {
  if (ObjectPool* pool = FindPool(_objectsPoolCollections, type)) return *pool;
  return AddPool(_objectsPoolCollections, type, RequirePoolSize(type));
}

void ObjectsPool::PushSceneObject(ComponentExt* obj) {
  if (obj == nullptr) return;
  // The dynamic class, so an object handed over through a base pointer still lands in the pool of
  // its real class.
  const std::type_info& type = typeid(*obj);
  ScenePool* pool = FindPool(_sceneObjectsPoolCollections, type);
  if (pool == nullptr) pool = &AddPool(_sceneObjectsPoolCollections, type, RequirePoolSize(type));
  engine::Handle<ComponentExt> handle(obj);
  // Must come before the capacity check: a second give-back of an object already idle in a full
  // pool would otherwise destroy it while it is still queued.
  if (pool->Contains(handle)) return;
  // With capacity 2 and two live idle objects, the third is destroyed; capacity 0 never fills.
  if (pool->IsFull()) {
    engine::Destroy(&obj->gameObject());
    return;
  }
  obj->SetParent(_poolHolder);
  obj->SetActive(false);
  pool->Push(handle);
}

void ObjectsPool::PushPlainObject(const std::type_info& type, std::shared_ptr<void> obj) {
  if (!obj) return;
  // The class has to come from the caller, since a shared_ptr<void> no longer carries it.
  ObjectPool& pool = PlainPool(type);
  // A full pool or a second give-back: the object is simply released.
  if (pool.IsFull() || pool.Contains(obj)) return;
  pool.Push(std::move(obj));
}

const ObjectsPool::ScenePool* ObjectsPool::FindScenePool(const std::type_info& type) const {
  return FindPool(_sceneObjectsPoolCollections, type);
}

const ObjectsPool::ObjectPool* ObjectsPool::FindObjectPool(const std::type_info& type) const {
  return FindPool(_objectsPoolCollections, type);
}

std::vector<ObjectsPool::PoolFill> ObjectsPool::Fills() const {
  std::vector<PoolFill> fills;
  for (const auto& entry : _sceneObjectsPoolCollections) {
    // Count skips entries whose object was destroyed, so idle can be lower than the number of
    // slots in use. A size of 0 here means unlimited.
    fills.push_back({engine::TypeName(*entry.type), EPoolObjectType::Scene, entry.pool.Count(), entry.pool.size()});
  }
  for (const auto& entry : _objectsPoolCollections) {
    fills.push_back({engine::TypeName(*entry.type), EPoolObjectType::Object, entry.pool.Count(), entry.pool.size()});
  }
  return fills;
}

}  // namespace game
