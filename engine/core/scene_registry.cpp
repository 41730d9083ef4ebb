#include "engine/core/scene_registry.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

SceneRegistry::SceneRegistry() = default;
SceneRegistry::~SceneRegistry() = default;

Scene* SceneRegistry::Active() {
  if (active_ == nullptr) {
    auto owned = std::unique_ptr<Scene>(new Scene("Untitled"));
    owned->loaded_ = true;
    owned->activated_ = true;
    active_ = owned.get();
    scenes_.insert(scenes_.begin(), std::move(owned));
  }
  return active_;
}

Scene* SceneRegistry::Persistent() {
  if (persistent_ == nullptr) {
    auto owned = std::unique_ptr<Scene>(new Scene("DontDestroyOnLoad"));
    owned->loaded_ = true;
    owned->activated_ = true;
    persistent_ = owned.get();
    scenes_.push_back(std::move(owned));
  }
  return persistent_;
}

void SceneRegistry::Forget(const Scene* scene) {
  if (active_ == scene) active_ = nullptr;
}

SceneObject* SceneRegistry::Limbo() {
  if (!limbo_) {
    limbo_ = std::unique_ptr<SceneObject>(new SceneObject("Templates", nullptr));
    limbo_->activeSelf_ = false;
  }
  return limbo_.get();
}

void SceneRegistry::Reset() {
  scenes_.clear();
  active_ = nullptr;
  persistent_ = nullptr;
  limbo_.reset();
}

}  // namespace engine
