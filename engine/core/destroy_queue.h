#pragma once
// Objects and components destroyed during a frame wait here until its end, when they are
// released: the components hear OnDisable and OnDestroy, their routines stop, and they are
// freed. Engine-internal.
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Component;
class Scene;
class SceneObject;

class DestroyQueue {
 public:
  void Add(SceneObject* object);
  void Add(Component* component);
  // Callbacks (unless the engine is tearing down), then frees it.
  void Release(SceneObject* object);
  // Releases everything queued, and what releasing queues in turn.
  void ReleaseQueued();
  void ReleaseScene(Scene* scene);
  void Clear() {
    queue_.clear();
    components_.clear();
  }

  // While set, releasing calls no component back: the whole engine is going.
  bool tearingDown = false;

 private:
  void NotifyDestroyed(SceneObject& object, bool callbacks);
  void NotifyDestroyed(Component& component, bool callbacks);
  void ReleaseComponent(Component* component);

  std::vector<Handle<SceneObject>> queue_;
  std::vector<Handle<Component>> components_;
};

}  // namespace engine
