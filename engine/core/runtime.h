#pragma once
// Engine-internal state behind the static facades: the loop's component list, the loaded
// scenes, the construction area for templates and the routine scheduler. Not for game code.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class Component;
class Scene;
class SceneObject;

class Runtime {
 public:
  static Runtime& Get();

  // Loop list of components, in creation order.
  void Register(Component* component);
  void Unregister(Component* component);
  // The component may have become active and enabled: the loop walks it again.
  void MarkLive(Component* component);
  // A component with nothing to do for a while leaves the Update walk until woken: cheaper than
  // being asked every frame (the idle effects of pooled walls are most of a level's components).
  void SleepUpdate(Component* component);
  void WakeUpdate(Component* component);
  void RunStartAndUpdate();
  void RunLateUpdate();

  // Scenes.
  Scene* ActiveScene();  // creates an untitled scene when none is loaded
  Scene* PersistentScene();
  std::vector<std::unique_ptr<Scene>>& scenes() { return scenes_; }
  void SetActiveScene(Scene* scene) { active_ = scene; }
  // Inactive root outside every scene where templates are built; nothing under it wakes.
  SceneObject* Limbo();

  // Destruction.
  void QueueDestroy(SceneObject* object);
  void Release(SceneObject* object);  // callbacks, then frees it
  void ReleaseQueued();
  void ReleaseScene(Scene* scene);

  // Routines.
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(uint64_t id);
  void StopRoutinesOf(const Component* owner);
  bool IsRoutineRunning(uint64_t id) const;
  void ResumeRoutines();
  void CompactRoutines();

  bool inFrame = false;
  bool tearingDown = false;

  void Reset();

 private:
  struct RoutineEntry {
    Routine::Handle frame;
    Component* owner;
    ObjectId ownerId;
    uint64_t id;
    bool dead;
  };
  bool Resume(size_t index);
  void NotifyDestroyed(SceneObject& object, bool callbacks);

  // Calls visit(i) for each component index that is live and in `also`, in list order. The
  // bits are read afresh after every call, so a component woken earlier in the same walk is
  // met; components registered during the walk wait for the next one.
  template <class Visit>
  void Walk(const std::vector<uint64_t>& also, Visit&& visit);
  void SetBit(std::vector<uint64_t>& bits, size_t index, bool on);
  void CloseHoles();

  std::vector<Component*> components_;
  // Bits over components_: `live_` holds every component that may be active and enabled (set on
  // every change that can make one so, cleared when a walk finds it is not), `unstarted_` those
  // whose Start has not run, `updates_` and `lateUpdates_` those whose class has the callback
  // (less those asleep).
  // Pooled and inactive components, and those with nothing to do, cost the walks nothing.
  std::vector<uint64_t> live_;
  std::vector<uint64_t> unstarted_;
  std::vector<uint64_t> updates_;
  std::vector<uint64_t> lateUpdates_;
  // Entries of destroyed components left as null until CloseHoles.
  size_t holes_ = 0;

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* persistent_ = nullptr;
  std::unique_ptr<SceneObject> limbo_;
  std::vector<Handle<SceneObject>> destroyQueue_;

  std::vector<RoutineEntry> routines_;
  uint64_t nextRoutineId_ = 1;
  bool routinesDirty_ = false;
};

}  // namespace engine
