#pragma once
// A scene object: name, layer, activation, components and a transform with ordered children.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/name_table.h"
#include "engine/core/storage_allocator.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;
class Template;

class SceneObject final : public Object {
 public:
  // A new object under `parent`, or a root of the active scene. Its components wake (Awake,
  // OnEnable) as they are added when the object is active in the hierarchy.
  static SceneObject* Create(std::string_view name, Transform* parent = nullptr);
  ~SceneObject() override;

  const std::string& name() const { return *name_; }
  void SetName(std::string_view name) { name_ = &NameTable::Intern(name); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const;

  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  void SetLayerRecursively(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // Pending destruction: released at the end of the frame.
  bool IsDestroying() const { return destroying_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    // A class that does not override a per-frame callback names the base's member here.
    Component* base = raw;
    base->hasUpdate_ = !std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>;
    base->hasLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>;
    Attach(std::move(owned));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* typed = ComponentCast<T>(c.get())) return typed;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (auto* typed = ComponentCast<T>(c.get())) out.push_back(typed);
    }
  }
  // Depth first, this object included.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
      if (T* found = child->template GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  const StorageVector<std::unique_ptr<Component>>& components() const { return components_; }

  // Finds a descendant by a path of names ("Body/Ring").
  Transform* Find(std::string_view path);

  // Components the pointer can hit on this object and below it, enabled or not, leaving out
  // those under a switched-off object below it.
  size_t pointerTargetCount() const { return pointerTargets_; }

  // Changes whenever a component is added or removed, for whoever remembers what it found
  // among them.
  uint32_t componentsVersion() const { return componentsVersion_; }

  // The template this object was instantiated from, if any.
  const Template* sourceTemplate() const { return template_.get(); }

 private:
  friend class Transform;
  friend class Component;
  friend class Scene;
  friend class SceneRegistry;
  friend class DestroyQueue;
  friend class Resources;
  friend class SceneLoader;
  friend void Destroy(SceneObject*);
  friend void Destroy(Component*);
  friend void DestroyImmediate(SceneObject*);
  friend void DontDestroyOnLoad(SceneObject*);
  friend SceneObject* Instantiate(const SceneObject*, Transform*);

  SceneObject(std::string_view name, Scene* scene);
  void Attach(std::unique_ptr<Component> component);
  // Frees the component; its callbacks have been called.
  void Detach(Component* component);
  void RefreshActive(bool parentActive);
  void MarkDestroying();
  void SetSceneRecursively(Scene* scene);
  void CountPointerTargets(SceneObject* from, std::ptrdiff_t change);
  // What this object adds to its parent's count.
  std::ptrdiff_t CountedTargets() const { return activeSelf_ ? static_cast<std::ptrdiff_t>(pointerTargets_) : 0; }

  const std::string* name_;
  Transform transform_{this};
  Scene* scene_ = nullptr;
  SceneObject* parent_ = nullptr;
  StorageVector<std::unique_ptr<SceneObject>> children_;
  StorageVector<std::unique_ptr<Component>> components_;
  std::shared_ptr<const Template> template_;
  // The parent whose chain holds pointerTargets_; differs from parent_ only inside a move.
  SceneObject* countedIn_ = nullptr;
  size_t pointerTargets_ = 0;
  uint32_t componentsVersion_ = 0;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
};

// Destroys the object (with its children and components) at the end of the frame.
void Destroy(SceneObject* object);
// Removes the component from its object at the end of the frame (OnDisable, OnDestroy); the
// object and its other components stay. The loop calls it no more from now on.
void Destroy(Component* component);
// Destroys at once; for tests and tools outside the frame.
void DestroyImmediate(SceneObject* object);
// Moves a root object to the scene that survives scene loads.
void DontDestroyOnLoad(SceneObject* object);

// The first component of type T on an active object in the loaded scenes (enabled or not).
template <class T>
T* FindFirstActive();

}  // namespace engine

#include "engine/core/scene.h"

namespace engine {
template <class T>
T* Scene::FindFirstActive() const {
  for (const auto& root : roots_) {
    if (T* found = root->template GetComponentInChildren<T>(false)) return found;
  }
  return nullptr;
}

template <class T>
T* FindFirstActive() {
  T* found = nullptr;
  SceneLoader::ForEachLoadedScene([&found](Scene& scene) {
    if (found == nullptr) found = scene.template FindFirstActive<T>();
  });
  return found;
}
}  // namespace engine
