/*
 * Runs the defeat screen from the continue offer to a restart or a resumed level. OnActive starts
 * the offer countdown when a respawn is allowed. A continue click hands the wall and a success
 * callback to the context; once that callback comes, a second countdown runs, then the resume
 * action, then the window closes. A tap on the background closes the window and restarts.
 */
#include "src/ui/level_defeat_window.h"

#include <string>

#include "engine/core/scene_object.h"
#include "src/core/delegates_extensions.h"
#include "src/core/main_constants.h"
#include "src/ui/button_event_listener.h"

namespace game {

LevelDefeatWindow::LevelDefeatWindow() {
  LevelDefeatWindowView* view = _window();
  if (view == nullptr) return;
  ButtonEventListener::SetFunctionToButton(view->fadeBtn, [this] { OnCloseClicked(); }, EButtonAction::Click);
  ButtonEventListener::SetFunctionToButton(view->continueBtn, [this] { OnContinueClick(); }, EButtonAction::Click);
}

void LevelDefeatWindow::OnActive() {
  // A missing or different context gives null, which counts as no respawn offered.
  _windowContext = std::dynamic_pointer_cast<LevelDefeatWindowContext>(_context);
  const bool canRespawn = _windowContext != nullptr && _windowContext->canRespawn;
  _timerLeft = MainConstants::TimerCount;
  _window()->Init(canRespawn, _timerLeft);
  if (canRespawn) _window()->StartRoutine(TimerEnumerator(this));
}

engine::Routine LevelDefeatWindow::TimerEnumerator(LevelDefeatWindow* self) {
  while (self->_timerLeft > 0) {
    // Lowered before the wait, so the label changes a second later: from 3 it reads 2, 1, 0 after
    // one, two and three seconds, and then the offer is hidden.
    --self->_timerLeft;
    co_await engine::WaitSecondsRealtime(1.0f);
    self->_window()->UpdateTimer(self->_timerLeft);
  }
  self->_window()->HideRespawnContainer();
}

void LevelDefeatWindow::OnContinueClick() {
  if (_windowContext == nullptr || !_windowContext->onContinue) return;
  _windowContext->onContinue(_windowContext->lastWall, [this](EmptyDelegate onComplete) { OnSuccess(std::move(onComplete)); });
}

void LevelDefeatWindow::OnSuccess(EmptyDelegate onComplete) {
  // The player gave up while the advertisement played: the run is over already.
  if (!IsShown) return;
  // Resumes the level first and hides the window second.
  EmptyDelegate complete = [onComplete] {
    SafeInvoke(onComplete);
    WindowManager::HideWindow<LevelDefeatWindow>();
  };
  _respawnTimerLeft = MainConstants::RespawnTimerCount;
  _window()->ShowRespawnTimer(_respawnTimerLeft);
  _window()->StartRoutine(RespawnTimerEnumerator(this, std::move(complete)));
}

// onComplete is taken by value so the coroutine keeps its own copy across the waits.
engine::Routine LevelDefeatWindow::RespawnTimerEnumerator(LevelDefeatWindow* self, EmptyDelegate onComplete) {
  while (self->_respawnTimerLeft > 0) {
    --self->_respawnTimerLeft;
    co_await engine::WaitSecondsRealtime(1.0f);
    self->_window()->UpdateRespawnTimer(self->_respawnTimerLeft);
  }
  SafeInvoke(onComplete);
}

void LevelDefeatWindow::OnCloseClicked() {
  // The window is hidden before onRestart runs, so the restart does not begin under an open defeat
  // screen.
  WindowManager::HideWindow<LevelDefeatWindow>();
  if (_windowContext != nullptr) SafeInvoke(_windowContext->onRestart);
}

}  // namespace game
