#pragma once
// The one entry point for making and giving back level objects, list elements and plain records.
// Without a pool (Initialize not called, or the pool destroyed) it logs an error and falls back
// to plain creation and destruction.
#include <memory>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "src/core/component_ext.h"
#include "src/pooling/i_objects_pool.h"
#include "src/pooling/loader.h"
#include "src/pooling/make_record.h"

namespace game {

class ObjectCreator {
 public:
  static void Initialize(IObjectsPool* objectsPool) { s_objectsPool = objectsPool; }
  // The published pool, or null (also once it has been destroyed: a pool withdraws itself as it
  // goes, so this read, made for every record a level makes, needs no check).
  static IObjectsPool* objectsPool() { return s_objectsPool; }

  // A pooled or fresh T placed under `parent` at the origin: renamed unless `name` is null,
  // scale reset when `applyScale`, activated or deactivated by `activeOnStart`. Null (with an
  // error naming the path) when T's template did not resolve.
  template <class T>
  static T* CreateFromTemplate(engine::Transform* parent, const char* name = nullptr, bool activeOnStart = true,
                               bool applyScale = true, bool usePool = true) {
    static_assert(std::is_base_of_v<ComponentExt, T>, "scene objects derive from ComponentExt");
    T* obj = nullptr;
    if (usePool) {
      IObjectsPool* pool = RequirePool();
      obj = pool != nullptr ? pool->template GetSceneObject<T>() : Loader::CreateInstance<T>();
    } else {
      obj = Loader::CreateInstance<T>();
    }
    if (obj == nullptr) return nullptr;
    if (name != nullptr) obj->gameObject().SetName(name);
    obj->SetParent(parent);
    engine::Transform* transform = obj->cachedTransform();
    if (applyScale) transform->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    transform->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    transform->SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    obj->SetActive(activeOnStart);
    return obj;
  }

  template <class T>
  static std::shared_ptr<T> Create(bool usePool = true) {
    if (usePool) {
      if (IObjectsPool* pool = RequirePool()) return pool->template GetObject<T>();
    }
    return MakeRecord<T>();
  }

  template <class T>
  static void DisableObject(std::shared_ptr<T> obj) {
    if (IObjectsPool* pool = RequirePool()) pool->PushObject(std::move(obj));
  }

  static void DisableSceneObject(ComponentExt* obj);

 private:
  // Logs an error when there is no pool.
  static IObjectsPool* RequirePool() {
    IObjectsPool* pool = objectsPool();
    if (pool == nullptr) ReportNoPool();
    return pool;
  }
  static void ReportNoPool();

  friend class IObjectsPool;
  static void Withdraw(const IObjectsPool* pool) {
    if (s_objectsPool == pool) s_objectsPool = nullptr;
  }

  static inline IObjectsPool* s_objectsPool = nullptr;
};

}  // namespace game
