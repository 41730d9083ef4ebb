#pragma once
// Base of every scene component. The loop calls Awake when the object first becomes active,
// OnEnable/OnDisable on every activation change, Start before the first Update and before its
// object is first drawn, then Update and LateUpdate once per frame while the component is
// active and enabled. The loop learns from the class, when the component is added, whether it
// has an Update or LateUpdate of its own, and calls only those; calling the base from an
// override is harmless.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class SceneObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Starts a routine on this component; it runs at once up to its first wait. Refused (with an
  // error in the log) while the object is inactive.
  RoutineHandle StartRoutine(Routine routine);
  // Starts a routine registered under `name` with RegisterRoutine.
  RoutineHandle StartRoutine(std::string_view name);
  void RegisterRoutine(std::string name, std::function<Routine()> factory);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Whether the pointer can hit this component (an interface raycast target that takes hits).
  // Objects count these below themselves, so a pointer search skips subtrees without any.
  bool pointerTarget() const { return pointerTarget_; }
  void SetPointerTarget(bool on);

 private:
  friend class SceneObject;
  friend class ComponentLoop;
  friend class DestroyQueue;
  friend void Destroy(Component*);

  SceneObject* owner_ = nullptr;
  std::vector<std::pair<std::string, std::function<Routine()>>> namedRoutines_;
  size_t loopIndex_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;
  bool destroying_ = false;
  bool hasUpdate_ = false;
  bool hasLateUpdate_ = false;
  bool pointerTarget_ = false;
};

}  // namespace engine
