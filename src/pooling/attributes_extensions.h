#pragma once
// Reads the attributes a class declares for itself (class_attributes.h). The compile-time form
// takes the class; the run-time forms take a component (its concrete class) or a type and look
// in a registry that each class's AttributeRegistration fills as the program starts (typed
// entry points register too, for classes that declare nothing).
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_name.h"
#include "src/pooling/class_attributes.h"

namespace game {

// What the registry knows about one class.
struct ClassAttributeSet {
  std::string name;  // full class name, "game::Wall"
  std::optional<PooledObjectAttribute> pooledObject;
  std::optional<TemplatePathAttribute> templatePath;
  // The class's component on an object, null for classes that are not components.
  engine::Component* (*findComponent)(const engine::SceneObject&) = nullptr;
};

class AttributesExtensions {
 public:
  // The attribute Attr declared on T itself, or null.
  template <class Attr, class T>
  static const Attr* GetAttribute() {
    if constexpr (std::is_same_v<Attr, PooledObjectAttribute>) {
      if constexpr (requires { ClassAttributes<T>::pooledObject; }) return &ClassAttributes<T>::pooledObject;
      else return nullptr;
    } else if constexpr (std::is_same_v<Attr, TemplatePathAttribute>) {
      if constexpr (requires { ClassAttributes<T>::templatePath; }) return &ClassAttributes<T>::templatePath;
      else return nullptr;
    } else {
      static_assert(sizeof(Attr) == 0, "unknown attribute class");
    }
  }

  // By the component's concrete class; null when the class lacks it or was never registered.
  template <class Attr>
  static const Attr* GetAttribute(const engine::Component& target) {
    return GetAttribute<Attr>(typeid(target));
  }
  template <class Attr>
  static const Attr* GetAttribute(const std::type_info& target) {
    const ClassAttributeSet* set = Find(target);
    if (set == nullptr) return nullptr;
    if constexpr (std::is_same_v<Attr, PooledObjectAttribute>) {
      return set->pooledObject ? &*set->pooledObject : nullptr;
    } else if constexpr (std::is_same_v<Attr, TemplatePathAttribute>) {
      return set->templatePath ? &*set->templatePath : nullptr;
    } else {
      static_assert(sizeof(Attr) == 0, "unknown attribute class");
    }
  }

  // Records T's attributes for the run-time lookups; cheap after the first call.
  template <class T>
  static void Register() {
    constexpr bool hasAttributes =
        requires { ClassAttributes<T>::pooledObject; } || requires { ClassAttributes<T>::templatePath; };
    static_assert(!hasAttributes || requires { ClassAttributes<T>::registration; },
                  "a class with attributes declares `static inline const AttributeRegistration<T> registration;`");
    static const bool registered = [] {
      ClassAttributeSet set;
      set.name = engine::TypeName<T>();
      if (const auto* a = GetAttribute<PooledObjectAttribute, T>()) set.pooledObject = *a;
      if (const auto* a = GetAttribute<TemplatePathAttribute, T>()) set.templatePath = *a;
      if constexpr (std::is_base_of_v<engine::Component, T>) {
        set.findComponent = [](const engine::SceneObject& object) -> engine::Component* {
          return object.GetComponent<T>();
        };
      }
      Store(typeid(T), std::move(set));
      return true;
    }();
    (void)registered;
  }

  static const ClassAttributeSet* Find(const std::type_info& type);
  // The registered name, or the engine's name of the type.
  static std::string NameOf(const std::type_info& type);

 private:
  static void Store(const std::type_info& type, ClassAttributeSet set);
};

template <class T>
AttributeRegistration<T>::AttributeRegistration() {
  AttributesExtensions::Register<T>();
}

}  // namespace game
