#pragma once
// Scenes by name. A scene is built by a registered builder (the game's authored content);
// loading one replaces the loaded scenes, except the objects kept with DontDestroyOnLoad.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/storage_allocator.h"

namespace engine {

class SceneObject;

class Scene {
 public:
  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  const StorageVector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

  template <class T>
  T* FindFirstActive() const;

  ~Scene();

 private:
  friend class SceneObject;
  friend class Transform;
  friend class SceneLoader;
  friend class SceneRegistry;
  friend class DestroyQueue;
  friend void DontDestroyOnLoad(SceneObject*);
  explicit Scene(std::string name);

  std::string name_;
  StorageVector<std::unique_ptr<SceneObject>> roots_;
  bool loaded_ = false;
  bool activated_ = false;
};

// A background load. Loading stops at progress 0.9 while activation is held back; once
// allowed, the switch happens on the next frame and isDone turns true.
class SceneLoadOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation() const { return allowActivation_; }
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
  const std::string& sceneName() const { return sceneName_; }

 private:
  friend class SceneLoader;
  std::string sceneName_;
  float progress_ = 0.0f;
  bool allowActivation_ = true;
  bool done_ = false;
};

class SceneLoader {
 public:
  using Builder = std::function<void(Scene&)>;
  static void Register(std::string name, Builder builder);
  static bool IsRegistered(std::string_view name);

  // Replaces the loaded scenes with a fresh build of `name`; nullptr (and an error) if unknown.
  static Scene* Load(std::string_view name);
  static std::shared_ptr<SceneLoadOperation> LoadAsync(std::string_view name);

  static Scene* activeScene();
  static void ForEachLoadedScene(const std::function<void(Scene&)>& fn);

  // Loop only: advances pending background loads.
  static void Tick();
  static void Reset();

 private:
  static Scene* Switch(const std::string& name, const Builder& builder);
};

}  // namespace engine
