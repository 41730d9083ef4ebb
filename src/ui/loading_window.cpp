#include "src/ui/loading_window.h"

#include "engine/core/log.h"
#include "engine/core/reset_on_restart.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "engine/ui/text_label.h"
#include "src/audio/vibration_controller.h"
#include "src/progress/asset_manager.h"

namespace game {

int LoadingWindow::Disable() {
  static const int id = engine::Animator::StringToHash(DisableTrigger);
  return id;
}

void LoadingWindow::Awake() {
  engine::Time::SetTargetFrameRate(60);
  // Services, singletons, buttons, interface events and vibration start afresh.
  engine::ResetOnRestart::All();
  VibrationController::Initialize();
  if (_errorLabel != nullptr) _errorLabel->gameObject().SetActive(false);
  StartRoutine(Loading());
}

engine::Routine LoadingWindow::Loading() {
  _staticDataLoaded = false;
  AssetManager::LoadStaticData([this]() { _staticDataLoaded = true; },
                               [this](const std::string& reason) { ShowError(reason); });
  co_await engine::WaitUntil([this]() { return _staticDataLoaded; });

  _operation = engine::SceneLoader::LoadAsync(GameScene);
  if (_operation == nullptr || _operation->isDone()) {
    ShowError(std::string("The game scene is missing.\nНет игровой сцены.\n") + GameScene);
    co_return;
  }
  _operation->SetAllowSceneActivation(false);
  co_await engine::WaitUntil([this]() { return _operation->progress() >= 0.9f; });

  _waitForDisappear = true;
  if (_animator != nullptr) {
    _animator->SetTrigger(Disable());
  } else {
    _waitForDisappear = false;  // nothing to wait for
  }
  co_await engine::WaitUntil([this]() { return !_waitForDisappear; });
  _operation->SetAllowSceneActivation(true);
}

void LoadingWindow::ShowError(const std::string& reason) {
  _failed = true;
  _failureReason = reason;
  if (_loadingIndicator != nullptr) _loadingIndicator->SetActive(false);
  if (_errorLabel == nullptr) return;
  _errorLabel->SetText(std::string(ErrorTitle) + "\n\n" + reason);
  _errorLabel->gameObject().SetActive(true);
}

}  // namespace game
