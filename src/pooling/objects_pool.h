#pragma once
// The scene's pools: one FIFO pool per class of scene object and per class of plain object,
// sized by the class's PooledObjectAttribute. Idle scene objects are inactive children of
// _poolHolder. A class without the attribute cannot be pooled: std::invalid_argument.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "src/core/component_ext.h"
#include "src/pooling/i_objects_pool.h"
#include "src/pooling/pool_collection.h"

namespace game {

class ObjectsPool : public ComponentExt, public IObjectsPool {
 public:
  enum class EPoolObjectType : int32_t { Scene = 0, Object = 1 };
  using ScenePool = PoolCollection<engine::Handle<ComponentExt>>;
  using ObjectPool = PlainObjectPool;

  // Fills the start-up pools as the pool is created; wire _poolHolder before it wakes.
  void Awake() override { InitPool(); }

  void PushSceneObject(ComponentExt* obj) override;
  // The start-up fill; defined with the level objects it names (src/objects/objects_pool_init.cpp).
  void InitPool() override;

  bool PoolExists(const std::type_info& type, EPoolObjectType objectType) const;
  void CreatePool(const std::type_info& type, EPoolObjectType objectType);

  template <class T>
  void CreateAndFillSceneObjectPool() {
    static_assert(std::is_base_of_v<ComponentExt, T>, "pooled scene objects derive from ComponentExt");
    AttributesExtensions::Register<T>();
    const auto* attribute = AttributesExtensions::GetAttribute<PooledObjectAttribute, T>();
    if (attribute == nullptr) throw std::invalid_argument(MissingAttributeMessage(typeid(T)));
    // A second fill tops the existing pool up: replacing it would orphan the first fill's idle
    // objects under the holder.
    ScenePool* existing = FindPool(_sceneObjectsPoolCollections, typeid(T));
    ScenePool& pool = existing != nullptr ? *existing : AddPool(_sceneObjectsPoolCollections, typeid(T), attribute->PoolSize);
    for (int i = static_cast<int>(pool.Count()); i < attribute->PoolSize; ++i) {
      T* obj = Loader::CreateInstance<T>();
      if (obj == nullptr) break;  // the missing template is logged once, not PoolSize times
      obj->SetParent(_poolHolder);
      obj->SetActive(false);
      pool.Push(engine::Handle<ComponentExt>(obj));
    }
  }

  // Null when no pool exists for the class (tests, tools).
  const ScenePool* FindScenePool(const std::type_info& type) const;
  const ObjectPool* FindObjectPool(const std::type_info& type) const;

  // Every pool's class, kind, idle count and capacity (tools that watch a long run).
  struct PoolFill {
    std::string name;
    EPoolObjectType objectType = EPoolObjectType::Scene;
    size_t idle = 0;
    int size = 0;
  };
  std::vector<PoolFill> Fills() const;

  static std::string MissingAttributeMessage(const std::type_info& type);

  engine::Transform* _poolHolder = nullptr;

 protected:
  ComponentExt* TakeSceneObject(const std::type_info& type) override;
  ObjectPool& PlainPool(const std::type_info& type) override;
  void PushPlainObject(const std::type_info& type, std::shared_ptr<void> obj) override;

 private:
  int RequirePoolSize(const std::type_info& type) const;

  // A handful of classes, looked up several times per wall: a short list searched by the
  // address of the class's type_info, with no name to hash.
  template <class Pool>
  struct PoolEntry {
    const std::type_info* type;
    Pool pool;
  };
  // Null when the class has no pool; `Pools` is one of the two lists, const or not.
  template <class Pools>
  static auto FindPool(Pools& pools, const std::type_info& type) -> decltype(&pools.front().pool) {
    for (auto& entry : pools) {
      if (entry.type == &type) return &entry.pool;
    }
    // The same class may have more than one type_info object (a shared library's copy).
    for (auto& entry : pools) {
      if (*entry.type == type) return &entry.pool;
    }
    return nullptr;
  }
  // A new empty pool of `size` for the class, replacing the one it has.
  template <class Pool>
  Pool& AddPool(std::vector<PoolEntry<Pool>>& pools, const std::type_info& type, int size) {
    if (Pool* existing = FindPool(pools, type)) return *existing = Pool(size);
    ForgetPlainPools();  // the list may move as it grows
    pools.push_back(PoolEntry<Pool>{&type, Pool(size)});
    return pools.back().pool;
  }

  std::vector<PoolEntry<ScenePool>> _sceneObjectsPoolCollections;
  std::vector<PoolEntry<ObjectPool>> _objectsPoolCollections;
};

}  // namespace game
