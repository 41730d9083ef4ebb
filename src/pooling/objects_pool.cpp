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
  std::type_index key(type);
  return objectType == EPoolObjectType::Scene ? _sceneObjectsPoolCollections.contains(key)
                                              : _objectsPoolCollections.contains(key);
}

void ObjectsPool::CreatePool(const std::type_info& type, EPoolObjectType objectType) {
  int size = RequirePoolSize(type);
  std::type_index key(type);
  if (objectType == EPoolObjectType::Scene) {
    _sceneObjectsPoolCollections.insert_or_assign(key, ScenePool(size));
  } else {
    _objectsPoolCollections.insert_or_assign(key, ObjectPool(size));
  }
}

ComponentExt* ObjectsPool::TakeSceneObject(const std::type_info& type) {
  auto it = _sceneObjectsPoolCollections.find(std::type_index(type));
  if (it == _sceneObjectsPoolCollections.end()) {
    CreatePool(type, EPoolObjectType::Scene);
    return nullptr;
  }
  return it->second.Get().Get();
}

std::shared_ptr<void> ObjectsPool::TakeObject(const std::type_info& type) {
  auto it = _objectsPoolCollections.find(std::type_index(type));
  if (it == _objectsPoolCollections.end()) {
    CreatePool(type, EPoolObjectType::Object);
    return nullptr;
  }
  return it->second.Get();
}

void ObjectsPool::PushSceneObject(ComponentExt* obj) {
  if (obj == nullptr) return;
  const std::type_info& type = typeid(*obj);
  if (!PoolExists(type, EPoolObjectType::Scene)) CreatePool(type, EPoolObjectType::Scene);
  ScenePool& pool = _sceneObjectsPoolCollections.at(std::type_index(type));
  engine::Handle<ComponentExt> handle(obj);
  if (pool.Contains(handle)) return;
  if (pool.IsFull()) {
    engine::Destroy(&obj->gameObject());
    return;
  }
  obj->SetParent(_poolHolder);
  obj->SetActive(false);
  pool.Push(handle);
}

void ObjectsPool::PushPlainObject(const std::type_info& type, std::shared_ptr<void> obj) {
  if (!obj) return;
  if (!PoolExists(type, EPoolObjectType::Object)) CreatePool(type, EPoolObjectType::Object);
  ObjectPool& pool = _objectsPoolCollections.at(std::type_index(type));
  // A full pool or a second give-back: the object is simply released.
  if (pool.Contains(obj) || pool.IsFull()) return;
  pool.Push(std::move(obj));
}

const ObjectsPool::ScenePool* ObjectsPool::FindScenePool(const std::type_info& type) const {
  auto it = _sceneObjectsPoolCollections.find(std::type_index(type));
  return it == _sceneObjectsPoolCollections.end() ? nullptr : &it->second;
}

const ObjectsPool::ObjectPool* ObjectsPool::FindObjectPool(const std::type_info& type) const {
  auto it = _objectsPoolCollections.find(std::type_index(type));
  return it == _objectsPoolCollections.end() ? nullptr : &it->second;
}

std::vector<ObjectsPool::PoolFill> ObjectsPool::Fills() const {
  std::vector<PoolFill> fills;
  for (const auto& [type, pool] : _sceneObjectsPoolCollections) {
    fills.push_back({engine::TypeName(type), EPoolObjectType::Scene, pool.Count(), pool.size()});
  }
  for (const auto& [type, pool] : _objectsPoolCollections) {
    fills.push_back({engine::TypeName(type), EPoolObjectType::Object, pool.Count(), pool.size()});
  }
  return fills;
}

}  // namespace game
