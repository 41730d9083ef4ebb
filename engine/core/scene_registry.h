#pragma once
// Where objects live: the loaded scenes (the active one first), the scene that survives scene
// loads, and the construction area where templates are built. Engine-internal.
#include <memory>
#include <vector>

namespace engine {

class Scene;
class SceneObject;

class SceneRegistry {
 public:
  SceneRegistry();
  ~SceneRegistry();

  Scene* Active();  // creates an untitled scene when none is loaded
  Scene* Persistent();
  std::vector<std::unique_ptr<Scene>>& all() { return scenes_; }
  void SetActive(Scene* scene) { active_ = scene; }
  // The scene is going: it is no longer the active one.
  void Forget(const Scene* scene);
  // Inactive root outside every scene where templates are built; nothing under it wakes.
  SceneObject* Limbo();

  // Drops every scene and the construction area; their objects must have been released.
  void Reset();

 private:
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* persistent_ = nullptr;
  std::unique_ptr<SceneObject> limbo_;
};

}  // namespace engine
