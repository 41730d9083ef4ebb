#include "engine/core/destroy_queue.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

void DestroyQueue::Add(SceneObject* object) { queue_.emplace_back(object); }

void DestroyQueue::Add(Component* component) { components_.emplace_back(component); }

void DestroyQueue::NotifyDestroyed(Component& component, bool callbacks) {
  Runtime::Get().routines.StopAllOf(&component);
  if (!callbacks) return;
  if (component.enableNotified_) {
    component.enableNotified_ = false;
    component.OnDisable();
  }
  if (component.awoken_) component.OnDestroy();
}

void DestroyQueue::NotifyDestroyed(SceneObject& object, bool callbacks) {
  // Index loops: OnDestroy may add components or children.
  for (size_t i = 0; i < object.components().size(); ++i) {
    NotifyDestroyed(*object.components()[i], callbacks);
  }
  for (size_t i = 0; i < object.transform().childCount(); ++i) {
    NotifyDestroyed(object.transform().GetChild(i)->gameObject(), callbacks);
  }
}

void DestroyQueue::Release(SceneObject* object) {
  Handle<SceneObject> alive(object);
  NotifyDestroyed(*object, !tearingDown);
  if (!alive) return;  // a callback destroyed it already
  auto& list = object->parent_ != nullptr ? object->parent_->children_ : object->scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [object](const auto& p) { return p.get() == object; });
  if (it != list.end()) list.erase(it);
}

void DestroyQueue::ReleaseComponent(Component* component) {
  Handle<Component> alive(component);
  NotifyDestroyed(*component, !tearingDown);
  if (alive) component->owner_->Detach(component);
}

void DestroyQueue::ReleaseQueued() {
  // Destroying can queue more (OnDestroy destroys another object): drain until empty.
  while (!queue_.empty() || !components_.empty()) {
    if (!components_.empty()) {
      Handle<Component> next = components_.back();
      components_.pop_back();
      // One whose object goes too is released with it.
      if (next && !next->gameObject().IsDestroying()) ReleaseComponent(next.Get());
      continue;
    }
    Handle<SceneObject> next = queue_.back();
    queue_.pop_back();
    if (next) Release(next.Get());
  }
}

void DestroyQueue::ReleaseScene(Scene* scene) {
  while (!scene->roots_.empty()) {
    SceneObject* root = scene->roots_.back().get();
    root->MarkDestroying();
    Release(root);
  }
  Runtime::Get().scenes.Forget(scene);
}

}  // namespace engine
