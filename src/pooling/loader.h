#pragma once
// Object templates by class: the path comes from the class's TemplatePathAttribute, the template
// is loaded once and cached, a missing one included (cached as null).
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_name.h"
#include "src/pooling/attributes_extensions.h"

namespace game {

class Loader {
 public:
  // T's template component, or null when nothing usable is at T's path. Throws
  // std::invalid_argument when T declares no TemplatePathAttribute.
  template <class T>
  static T* LoadTemplate() {
    static_assert(std::is_base_of_v<engine::Component, T>, "templates are loaded as components");
    AttributesExtensions::Register<T>();
    return static_cast<T*>(LoadTemplate(typeid(T)));
  }
  // The same for a class known only at run time (it must have been registered by a typed call).
  static engine::Component* LoadTemplate(const std::type_info& type);
  // The template object at `path`, or null; cached by path.
  static engine::SceneObject* LoadTemplate(std::string_view path);

  // Like LoadTemplate, over its own cache, from the attribute's path followed by T's full name.
  template <class T>
  static T* LoadWindow() {
    static_assert(std::is_base_of_v<engine::Component, T>, "window views are components");
    AttributesExtensions::Register<T>();
    return static_cast<T*>(LoadWindow(typeid(T)));
  }

  // A fresh copy of T's template: unparented, with the template's own active state. Null, with
  // an error naming the path, when the template did not resolve.
  template <class T>
  static T* CreateInstance() {
    T* original = LoadTemplate<T>();
    if (original == nullptr) {
      engine::Log::Error(MissingTemplateMessage(typeid(T)));
      return nullptr;
    }
    return engine::Instantiate(original, nullptr);
  }

  static void ClearAllPreloadElements();

  static std::string MissingAttributeMessage(const std::type_info& type);
  static std::string MissingTemplateMessage(const std::type_info& type);

 private:
  static engine::Component* LoadWindow(const std::type_info& type);
};

}  // namespace game
