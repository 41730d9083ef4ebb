#pragma once
// Routes the primary pointer to interface elements. Place one in the scene; each Update it
// reads engine::Input, finds the top-most raycast target under the pointer (canvases by sort
// order, then hierarchy order, later siblings on top; a scroll area clips its children) and
// sends the handler notices. The pointer behaves like a touch: it hovers only while pressed,
// and releasing it exits everything it was over.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class EventSystem : public Component {
 public:
  // The most recently enabled event system, or nullptr.
  static EventSystem* current();

  SceneObject* selected() const { return selected_.Get(); }
  void SetSelectedGameObject(SceneObject* object) { selected_ = object; }

  // Pixels the pointer must travel while pressed before a drag begins.
  float dragThreshold = 10.0f;

  // The object of the top-most raycast target under a screen point, or nullptr.
  static SceneObject* Raycast(Vector2 screenPoint);
  // Whether the pointer currently hovers an interface element (while pressed).
  bool IsPointerOverGameObject() const { return !hovered_.empty() && hovered_.back().Get() != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // The object at or above `object` with an enabled component implementing T, or nullptr.
  template <class T>
  static SceneObject* GetEventHandler(SceneObject* object);

 private:
  void UpdateHover(SceneObject* hit);
  void ExitAll();
  void Press(SceneObject* hit);
  void Release(SceneObject* hit);
  void Drag();

  Handle<SceneObject> selected_;
  std::vector<Handle<SceneObject>> hovered_;  // root first
  Handle<SceneObject> press_;
  Handle<SceneObject> drag_;
  bool eligibleForClick_ = false;
  bool pressed_ = false;
  PointerEventData data_;
};

// Sends `call` to every enabled component of `object` implementing T. Returns whether any did.
template <class T, class Call>
bool ExecuteEvent(SceneObject* object, Call call) {
  if (object == nullptr || !object->activeInHierarchy()) return false;
  std::vector<Handle<Component>> targets;
  for (const auto& c : object->components()) {
    if (ComponentCast<T>(c.get()) != nullptr && c->enabled()) targets.emplace_back(c.get());
  }
  for (auto& h : targets) {
    // A handler may destroy or disable its neighbours.
    Component* c = h.Get();
    if (c != nullptr && c->isActiveAndEnabled()) call(*ComponentCast<T>(c));
  }
  return !targets.empty();
}

template <class T>
SceneObject* EventSystem::GetEventHandler(SceneObject* object) {
  for (Transform* t = object ? &object->transform() : nullptr; t != nullptr; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      if (ComponentCast<T>(c.get()) != nullptr && c->isActiveAndEnabled()) return &t->gameObject();
    }
  }
  return nullptr;
}

}  // namespace engine
