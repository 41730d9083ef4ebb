#pragma once
// Lazy lookup of the one component of a type in the loaded scenes. Instance() never creates
// anything: it finds the first active component of T, remembers it weakly (a destroyed instance
// is looked up again) and calls its Init() once per lookup.
#include "engine/core/handle.h"
#include "engine/core/reset_on_restart.h"
#include "engine/core/scene_object.h"
#include "src/core/component_ext.h"

namespace game {

namespace detail {
template <class T, bool KeepOnLoad>
class SingletonBase : public ComponentExt {
 public:
  // Null when the scene holds no active T.
  static T* Instance() {
    (void)resetOnRestart_;  // a singleton that has been asked for is forgotten on restart
    if (T* current = _instance.Get()) return current;
    T* found = engine::FindFirstActive<T>();
    if (found == nullptr) return nullptr;
    _instance = engine::Handle<T>(found);
    if constexpr (KeepOnLoad) {
      engine::SceneObject* root = &found->gameObject();
      while (root->transform().parent() != nullptr) root = &root->transform().parent()->gameObject();
      engine::DontDestroyOnLoad(root);
    }
    static_cast<SingletonBase*>(found)->Init();
    return found;
  }
  // Forgets the instance; the next Instance() looks it up again.
  static void Reset() { _instance.Reset(); }

  virtual void Init() {}

 private:
  static inline engine::Handle<T> _instance;
  static inline const engine::ResetOnRestart resetOnRestart_{&Reset};
};
}  // namespace detail

template <class T>
class Singleton : public detail::SingletonBase<T, false> {};

// Moves the found instance's root to the scene that survives scene loads.
template <class T>
class SingletonDontDestroy : public detail::SingletonBase<T, true> {};

}  // namespace game
