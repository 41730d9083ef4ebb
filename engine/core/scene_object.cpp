#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {

SceneObject::SceneObject(std::string_view name, Scene* scene) : name_(&NameTable::Intern(name)), scene_(scene) {}

SceneObject::~SceneObject() {
  CountPointerTargets(countedIn_, -CountedTargets());
  // The children leave with us: nothing above needs their counts taken off again.
  for (auto& child : children_) child->countedIn_ = nullptr;
  // Children first, then own components, so a component never outlives its object.
  children_.clear();
  components_.clear();
}

SceneObject* SceneObject::Create(std::string_view name, Transform* parent) {
  if (parent != nullptr) {
    SceneObject& p = parent->gameObject();
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(name, p.scene_));
    SceneObject* raw = owned.get();
    raw->parent_ = &p;
    raw->layer_ = p.layer_;
    p.children_.push_back(std::move(owned));
    raw->RefreshActive(p.activeInHierarchy_);
    return raw;
  }
  Scene* scene = Runtime::Get().scenes.Active();
  auto owned = std::unique_ptr<SceneObject>(new SceneObject(name, scene));
  SceneObject* raw = owned.get();
  scene->roots_.push_back(std::move(owned));
  raw->RefreshActive(scene->activated_);
  return raw;
}

Scene* SceneObject::scene() const { return scene_; }

void SceneObject::SetLayerRecursively(int layer) {
  layer_ = layer;
  for (auto& child : children_) child->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  const auto count = static_cast<std::ptrdiff_t>(pointerTargets_);
  // Switching off an object with 3 targets takes 3 from the chain above, while its own count stays
  // at 3 for switching on again. CountedTargets won't do here: activeSelf_ has already changed, so
  // it would give 0.
  CountPointerTargets(countedIn_, active ? count : -count);
  bool parentActive = parent_ != nullptr ? parent_->activeInHierarchy_ : (scene_ != nullptr && scene_->activated_);
  RefreshActive(parentActive);
}

void SceneObject::RefreshActive(bool parentActive) {
  // Every move under a new parent ends here.
  if (countedIn_ != parent_) {
    const std::ptrdiff_t count = CountedTargets();
    CountPointerTargets(countedIn_, -count);
    CountPointerTargets(parent_, count);
    countedIn_ = parent_;
  }
  bool now = parentActive && activeSelf_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    Runtime& rt = Runtime::Get();
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (now) {
        rt.components.MarkLive(c);
        if (!c->awoken_) {
          c->awoken_ = true;
          c->Awake();
          if (!activeInHierarchy_) return;  // Awake deactivated us
        }
        if (c->enabled_ && !c->enableNotified_) {
          c->enableNotified_ = true;
          c->OnEnable();
          if (!activeInHierarchy_) return;  // OnEnable deactivated us
        }
      } else {
        if (c->enableNotified_) {
          c->enableNotified_ = false;
          c->OnDisable();
        }
        rt.routines.StopAllOf(c);
      }
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  components_.push_back(std::move(component));
  ++componentsVersion_;
  if (c->pointerTarget_) CountPointerTargets(this, 1);
  ComponentLoop& loop = Runtime::Get().components;
  loop.Register(c);
  if (activeInHierarchy_) {
    loop.MarkLive(c);
    c->awoken_ = true;
    c->Awake();
    if (activeInHierarchy_ && c->enabled_ && !c->enableNotified_) {
      c->enableNotified_ = true;
      c->OnEnable();
    }
  }
}

void SceneObject::Detach(Component* component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [component](const auto& p) { return p.get() == component; });
  if (it == components_.end()) return;
  if (component->pointerTarget_) CountPointerTargets(this, -1);
  // Out of the list before it is freed: its destructor must not find itself there.
  std::unique_ptr<Component> owned = std::move(*it);
  components_.erase(it);
  ++componentsVersion_;
}

void SceneObject::MarkDestroying() {
  destroying_ = true;
  for (auto& child : children_) child->MarkDestroying();
}

void SceneObject::SetSceneRecursively(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursively(scene);
}

void SceneObject::CountPointerTargets(SceneObject* from, std::ptrdiff_t change) {
  if (change == 0) return;
  // With C under B under A and B switched off, a first target added to C raises C and B to 1 and
  // leaves A at 0.
  for (SceneObject* p = from; p != nullptr; p = p->countedIn_) {
    p->pointerTargets_ = static_cast<size_t>(static_cast<std::ptrdiff_t>(p->pointerTargets_) + change);
    // What lies below a switched-off object is not counted above it.
    if (!p->activeSelf_) break;
  }
}

// Takes the first child with a matching name and doesn't backtrack: "Body/Ring" looks for Ring
// only under the first Body. An empty path gives this object's own transform, and inactive
// children are found too.
Transform* SceneObject::Find(std::string_view path) {
  SceneObject* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    SceneObject* next = nullptr;
    for (auto& child : current->children_) {
      if (*child->name_ == part) {
        next = child.get();
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return &current->transform_;
}

void Destroy(SceneObject* object) {
  if (object == nullptr || object->destroying_) return;
  object->MarkDestroying();
  Runtime::Get().destroyQueue.Add(object);
}

void Destroy(Component* component) {
  if (component == nullptr || component->destroying_) return;
  component->destroying_ = true;
  Runtime::Get().destroyQueue.Add(component);
}

void DestroyImmediate(SceneObject* object) {
  if (object == nullptr) return;
  object->MarkDestroying();
  Runtime::Get().destroyQueue.Release(object);
}

void DontDestroyOnLoad(SceneObject* object) {
  if (object == nullptr) return;
  if (object->transform().parent() != nullptr) {
    Log::Warning("DontDestroyOnLoad only works for root objects: '" + object->name() + "' is kept with its root");
    while (object->transform().parent() != nullptr) object = &object->transform().parent()->gameObject();
  }
  Scene* target = Runtime::Get().scenes.Persistent();
  Scene* from = object->scene();
  if (from == target || from == nullptr) return;
  auto& roots = from->roots_;
  auto it = std::find_if(roots.begin(), roots.end(), [object](const auto& p) { return p.get() == object; });
  if (it == roots.end()) return;
  std::unique_ptr<SceneObject> owned = std::move(*it);
  roots.erase(it);
  target->roots_.push_back(std::move(owned));
  object->SetSceneRecursively(target);
}

}  // namespace engine
