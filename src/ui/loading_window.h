#pragma once
// The loading screen of the start-up scene: resets the process-wide services, reads the static
// data, loads "MainScene" with its activation held back and lets it replace the start-up scene
// only once its own closing animation has ended (OnDisappear). When the static data cannot be
// read, the reason stays on the screen and the game scene is never started.
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "src/core/component_ext.h"

namespace engine {
class Animator;
class SceneObject;
class SceneLoadOperation;
class TextLabel;
}  // namespace engine

namespace game {

class LoadingWindow : public ComponentExt {
 public:
  static constexpr const char* GameScene = "MainScene";
  static constexpr const char* DisableTrigger = "Disable";
  // Shown above the reason. The texts are part of the data that failed, so both languages.
  static constexpr const char* ErrorTitle = "The game data could not be loaded.\nНе удалось загрузить данные игры.";

  // The animator trigger that plays the closing animation.
  static int Disable();

  engine::Animator* _animator = nullptr;
  // Shows why the game cannot start; hidden until then.
  engine::TextLabel* _errorLabel = nullptr;
  // Hidden with the error: nothing is loading any more.
  engine::SceneObject* _loadingIndicator = nullptr;

  void Awake() override;
  // The closing animation's last event.
  void OnDisappear() { _waitForDisappear = false; }

  bool waitingForDisappear() const { return _waitForDisappear; }
  bool failed() const { return _failed; }
  // What the screen says went wrong, under its title; empty until then.
  const std::string& failureReason() const { return _failureReason; }

 private:
  engine::Routine Loading();
  void ShowError(const std::string& reason);

  bool _waitForDisappear = false;
  bool _staticDataLoaded = false;
  bool _failed = false;
  std::string _failureReason;
  std::shared_ptr<engine::SceneLoadOperation> _operation;
};

}  // namespace game
