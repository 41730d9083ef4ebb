#pragma once
// The pool as the rest of the game sees it. Pools are keyed by the object's concrete class; the
// typed operations are thin wrappers over the class-keyed virtual ones.
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "src/core/component_ext.h"
#include "src/pooling/attributes_extensions.h"
#include "src/pooling/loader.h"
#include "src/pooling/make_record.h"
#include "src/pooling/pool_collection.h"

namespace game {

class IObjectsPool {
 public:
  using PlainObjectPool = PoolCollection<std::shared_ptr<void>>;

  // Withdraws the pool from ObjectCreator if it is the published one.
  virtual ~IObjectsPool();

  // Gives a scene object back to the pool of its concrete class.
  virtual void PushSceneObject(ComponentExt* obj) = 0;
  virtual void InitPool() = 0;

  // Gives a plain object back; the same object twice is queued once.
  template <class T>
  void PushObject(std::shared_ptr<T> obj) {
    AttributesExtensions::Register<T>();
    PushPlainObject(typeid(T), std::static_pointer_cast<void>(std::move(obj)));
  }

  // The oldest idle T, else a fresh copy of T's template (null when the template is missing).
  template <class T>
  T* GetSceneObject() {
    static_assert(std::is_base_of_v<ComponentExt, T>, "pooled scene objects derive from ComponentExt");
    AttributesExtensions::Register<T>();
    if (ComponentExt* pooled = TakeSceneObject(typeid(T))) return static_cast<T*>(pooled);
    return Loader::CreateInstance<T>();
  }

  // The oldest idle T, else a new one. Once the class's pool has been found it is remembered:
  // a level makes hundreds of records.
  template <class T>
  std::shared_ptr<T> GetObject() {
    PlainObjectPool* recent = RecentPlainPool(typeid(T));
    PlainObjectPool& pool = recent != nullptr ? *recent : FindPlainPool<T>();
    if (!pool.empty()) {
      if (std::shared_ptr<void> pooled = pool.Get()) return std::static_pointer_cast<T>(std::move(pooled));
    }
    return MakeRecord<T>();
  }

 protected:
  // The oldest idle object of the class, or null (creating the pool when there is none).
  virtual ComponentExt* TakeSceneObject(const std::type_info& type) = 0;
  // The class's pool of plain objects, created empty when there is none.
  virtual PlainObjectPool& PlainPool(const std::type_info& type) = 0;
  virtual void PushPlainObject(const std::type_info& type, std::shared_ptr<void> obj) = 0;
  // To be called whenever a plain pool may have moved (its list grew).
  void ForgetPlainPools() { _recent[0] = _recent[1] = {}; }

 private:
  // A level makes its records of two classes in turn, hundreds per level: the last two pools
  // found are remembered, which spares the virtual lookup for nearly all of them.
  struct RecentPool {
    const std::type_info* type = nullptr;
    PlainObjectPool* pool = nullptr;
  };
  PlainObjectPool* RecentPlainPool(const std::type_info& type) const {
    if (_recent[0].type == &type) return _recent[0].pool;
    if (_recent[1].type == &type) return _recent[1].pool;
    return nullptr;
  }
  template <class T>
  PlainObjectPool& FindPlainPool() {
    AttributesExtensions::Register<T>();
    PlainObjectPool& pool = PlainPool(typeid(T));
    _recent[1] = _recent[0];
    _recent[0] = {&typeid(T), &pool};
    return pool;
  }
  RecentPool _recent[2];
};

}  // namespace game
