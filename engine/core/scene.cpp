#include "engine/core/scene.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

struct LoaderState {
  std::map<std::string, SceneLoader::Builder, std::less<>> builders;
  std::vector<std::shared_ptr<SceneLoadOperation>> pending;
  std::string deferred;  // a Load asked for during a frame
};
LoaderState& State() {
  static LoaderState state;
  return state;
}

}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {}
// Defined here because deleting the roots needs the complete SceneObject type.
Scene::~Scene() = default;

void SceneLoader::Register(std::string name, Builder builder) { State().builders[std::move(name)] = std::move(builder); }

bool SceneLoader::IsRegistered(std::string_view name) { return State().builders.find(name) != State().builders.end(); }

// A known name also gives nullptr during a frame; a second such call before the next Tick replaces
// the first.
Scene* SceneLoader::Load(std::string_view name) {
  auto it = State().builders.find(name);
  if (it == State().builders.end()) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: no scene of that name");
    return nullptr;
  }
  if (Runtime::Get().inFrame) {
    // The caller may live in the scene being replaced: switch once the frame's callbacks are done.
    State().deferred = it->first;
    return nullptr;
  }
  return Switch(it->first, it->second);
}

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadAsync(std::string_view name) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->sceneName_ = std::string(name);
  if (!IsRegistered(name)) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: no scene of that name");
    // Done at once with progress still 0, so a caller polling isDone doesn't wait forever.
    op->done_ = true;
    return op;
  }
  State().pending.push_back(op);
  return op;
}

void SceneLoader::Tick() {
  LoaderState& st = State();
  if (!st.deferred.empty()) {
    std::string name = std::move(st.deferred);
    st.deferred.clear();
    Switch(name, st.builders[name]);
  }
  // An allowed load takes two ticks: the first lifts progress from 0 to 0.9, the next switches.
  for (size_t i = 0; i < st.pending.size();) {
    auto op = st.pending[i];
    if (op->progress_ < 0.9f) {
      // Loading itself is instant here; holding at 0.9 is what callers observe.
      op->progress_ = 0.9f;
      ++i;
      continue;
    }
    if (!op->allowActivation_) {
      ++i;
      continue;
    }
    // The next operation slides into slot i, so i stays put; the local op keeps this one alive
    // after the erase.
    st.pending.erase(st.pending.begin() + static_cast<long>(i));
    Switch(op->sceneName_, st.builders[op->sceneName_]);
    op->progress_ = 1.0f;
    op->done_ = true;
  }
}

Scene* SceneLoader::activeScene() { return Runtime::Get().scenes.Active(); }

void SceneLoader::ForEachLoadedScene(const std::function<void(Scene&)>& fn) {
  auto& scenes = Runtime::Get().scenes.all();
  for (size_t i = 0; i < scenes.size(); ++i) {
    if (scenes[i]->loaded_) fn(*scenes[i]);
  }
}

void SceneLoader::Reset() {
  State().pending.clear();
  State().deferred.clear();
}

Scene* SceneLoader::Switch(const std::string& name, const Builder& builder) {
  Runtime& rt = Runtime::Get();
  Scene* persistent = rt.scenes.Persistent();
  auto& scenes = rt.scenes.all();
  for (size_t i = 0; i < scenes.size();) {
    if (scenes[i].get() == persistent) {
      ++i;
      continue;
    }
    rt.destroyQueue.ReleaseScene(scenes[i].get());
    scenes.erase(scenes.begin() + static_cast<long>(i));
  }
  auto owned = std::unique_ptr<Scene>(new Scene(name));
  Scene* scene = owned.get();
  scene->loaded_ = true;
  scenes.insert(scenes.begin(), std::move(owned));
  rt.scenes.SetActive(scene);
  // Built inactive, then woken as a whole, so every Awake sees the finished scene.
  if (builder) builder(*scene);
  scene->activated_ = true;
  for (size_t i = 0; i < scene->roots_.size(); ++i) scene->roots_[i]->RefreshActive(true);
  return scene;
}

}  // namespace engine
