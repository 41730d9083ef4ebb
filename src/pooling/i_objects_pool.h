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

namespace game {

class IObjectsPool {
 public:
  virtual ~IObjectsPool() = default;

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

  // The oldest idle T, else a new one.
  template <class T>
  std::shared_ptr<T> GetObject() {
    AttributesExtensions::Register<T>();
    // Moved, not copied, out of the pool's pointer: no count traffic for a reused record.
    if (std::shared_ptr<void> pooled = TakeObject(typeid(T))) return std::static_pointer_cast<T>(std::move(pooled));
    return MakeRecord<T>();
  }

 protected:
  // The oldest idle object of the class, or null (creating the pool when there is none).
  virtual ComponentExt* TakeSceneObject(const std::type_info& type) = 0;
  virtual std::shared_ptr<void> TakeObject(const std::type_info& type) = 0;
  virtual void PushPlainObject(const std::type_info& type, std::shared_ptr<void> obj) = 0;
};

}  // namespace game
