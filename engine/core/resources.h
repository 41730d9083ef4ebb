#pragma once
// Object templates under resource paths ("Prefabs/Level/Wall"). A template is registered with a
// builder that lays out its object; Load gives the template object (built once, never active)
// or nothing, and Instantiate makes a fresh copy from the same builder.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/handle.h"

namespace engine {

class SceneObject;
class Transform;

class Template {
 public:
  using Builder = std::function<void(SceneObject& root)>;
  const std::string& path() const { return path_; }

 private:
  friend class Resources;
  std::string path_;
  Builder builder_;
  SceneObject* prototype_ = nullptr;
  Handle<SceneObject> prototypeHandle_;
};

class Resources {
 public:
  static void Register(std::string path, Template::Builder builder);
  // Nothing is at `path` afterwards (tests that put something there for a while).
  static void Unregister(std::string_view path);
  static bool Exists(std::string_view path);
  // The template object at `path`, or nullptr when nothing is registered there.
  static SceneObject* Load(std::string_view path);
  template <class T>
  static T* Load(std::string_view path);

  // Drops every registration (tests).
  static void Clear();
  // The loop's reset has destroyed the template objects; they are rebuilt on the next Load.
  static void ForgetPrototypes();

 private:
  friend SceneObject* Instantiate(const SceneObject*, Transform*);
  // Copies hold their template, so re-registering or clearing a path never leaves them dangling.
  static SceneObject* Build(const std::shared_ptr<const Template>& tpl, Transform* parent);
};

// A copy of a template object (or of an object made from one) under `parent`, or a root of the
// active scene. An object that comes from no template cannot be copied: an error and nullptr.
SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr);

}  // namespace engine

#include "engine/core/scene_object.h"

namespace engine {
template <class T>
T* Resources::Load(std::string_view path) {
  SceneObject* object = Load(path);
  return object ? object->GetComponent<T>() : nullptr;
}
template <class T>
T* Instantiate(const T* original, Transform* parent) {
  if (original == nullptr) return static_cast<T*>(nullptr);
  SceneObject* copy = Instantiate(&original->gameObject(), parent);
  return copy ? copy->template GetComponent<T>() : nullptr;
}
}  // namespace engine
