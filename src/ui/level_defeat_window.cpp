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
  _windowContext = std::dynamic_pointer_cast<LevelDefeatWindowContext>(_context);
  const bool canRespawn = _windowContext != nullptr && _windowContext->canRespawn;
  _timerLeft = MainConstants::TimerCount;
  _window()->Init(canRespawn, _timerLeft);
  if (canRespawn) _window()->StartRoutine(TimerEnumerator(this));
}

engine::Routine LevelDefeatWindow::TimerEnumerator(LevelDefeatWindow* self) {
  while (self->_timerLeft > 0) {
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
  EmptyDelegate complete = [onComplete] {
    SafeInvoke(onComplete);
    WindowManager::HideWindow<LevelDefeatWindow>();
  };
  _respawnTimerLeft = MainConstants::RespawnTimerCount;
  _window()->ShowRespawnTimer(_respawnTimerLeft);
  _window()->StartRoutine(RespawnTimerEnumerator(this, std::move(complete)));
}

engine::Routine LevelDefeatWindow::RespawnTimerEnumerator(LevelDefeatWindow* self, EmptyDelegate onComplete) {
  while (self->_respawnTimerLeft > 0) {
    --self->_respawnTimerLeft;
    co_await engine::WaitSecondsRealtime(1.0f);
    self->_window()->UpdateRespawnTimer(self->_respawnTimerLeft);
  }
  SafeInvoke(onComplete);
}

void LevelDefeatWindow::OnCloseClicked() {
  WindowManager::HideWindow<LevelDefeatWindow>();
  if (_windowContext != nullptr) SafeInvoke(_windowContext->onRestart);
}

void LevelDefeatWindowView::Init(bool canRespawn, int timerLeft) {
  _respawnTimer->gameObject().SetActive(false);
  fadeBtn->SetInteractable(true);
  _restartContainer->SetActive(true);
  if (canRespawn) {
    _timerText->SetText(std::to_string(timerLeft));
    _respawnContainer->Show();
  } else {
    _respawnContainer->gameObject().SetActive(false);
  }
}

void LevelDefeatWindowView::UpdateTimer(int timerLeft) {
  engine::TextLabel* text = _timerText;
  _respawnContainer->ChangeTimer([text, timerLeft] { text->SetText(std::to_string(timerLeft)); });
}

void LevelDefeatWindowView::ShowRespawnTimer(int time) {
  _respawnContainer->gameObject().SetActive(false);
  _restartContainer->SetActive(false);
  fadeBtn->SetInteractable(false);
  _respawnTimer->Show(time);
}

void RespawnContainer::Awake() {
  if (_animator == nullptr) return;
  _animator->SetEventTarget("OnChange", [this](const engine::AnimationEvent&) { OnChange(); });
  _animator->SetEventTarget("OnHided", [this](const engine::AnimationEvent&) { OnHided(); });
}

void RespawnContainer::Show() {
  cachedTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
  gameObject().SetActive(true);
}

void RespawnContainer::Hide() { _animator->Play("Hide", -1, 0.0f); }

void RespawnContainer::ChangeTimer(EmptyDelegate onChange) {
  _onChange = std::move(onChange);
  _animator->Play("ChangeTimer", -1, 0.0f);
}

void RespawnContainer::OnChange() { SafeInvoke(_onChange); }

void RespawnContainer::OnHided() { gameObject().SetActive(false); }

void RespawnTimer::Awake() {
  if (_animator != nullptr) {
    _animator->SetEventTarget("OnChange", [this](const engine::AnimationEvent&) { OnChange(); });
  }
}

void RespawnTimer::Show(int time) {
  currentTimerValue = time;
  _timerText->SetText(std::to_string(time));
  cachedTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
  gameObject().SetActive(true);
}

void RespawnTimer::Hide() { gameObject().SetActive(false); }

void RespawnTimer::ChangeTimer(int newValue) {
  currentTimerValue = newValue;
  _animator->Play("ChangeRespawnTimer", -1, 0.0f);
}

void RespawnTimer::OnChange() { _timerText->SetText(std::to_string(currentTimerValue)); }

}  // namespace game
