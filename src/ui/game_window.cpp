#include "src/ui/game_window.h"

#include <string>

#include "engine/core/scene_object.h"
#include "src/core/main_constants.h"
#include "src/core/ui_event_manager.h"
#include "src/visuals/color_controller.h"

namespace game {

GameWindow::GameWindow(ILevelProgressController& levelProgressController)
    : _levelProgressController(levelProgressController) {
  UIEventManager::OnScoreChanged += [this](int score) { OnScoreChanged(score); };
  UIEventManager::OnScoreShown += [this](int score) { OnScoreShown(score); };
  UIEventManager::OnLevelProgressChanged += [this](float progress) { OnLevelProgressChanged(progress); };
  UIEventManager::OnMultiplyChanged += [this](int multiply) { OnMultiplyChange(multiply); };
}

void GameWindow::OnActive() {
  _window()->Init(_levelProgressController.GetCurrentLevel(), _levelProgressController.GetScore());
}

void GameWindow::OnScoreChanged(int newScore) { _window()->ChangeScore(newScore); }
void GameWindow::OnScoreShown(int newScore) { _window()->ShowScore(newScore); }
void GameWindow::OnLevelProgressChanged(float newProgress) { _window()->ChangeProgress(newProgress); }
void GameWindow::OnMultiplyChange(int newMultiply) { _window()->ChangeMultiply(newMultiply); }

void GameWindowView::Init(int currentLevel, int currentScore) {
  _levelSlider->Init(currentLevel, currentLevel + 1);
  _scoreLabel->SetText(std::to_string(currentScore));
  _addScoreLabel->Init();
  _multiplyLabel->Init();
  InitColors();
}

void GameWindowView::InitColors() {
  ColorController::ApplyColors(_playerColorLabels, ColorController::PlayerColor);
  ColorController::ApplyColors(_playerColorImages, ColorController::PlayerColor);
}

void GameWindowView::ChangeScore(int newScore) { _scoreLabel->SetText(std::to_string(newScore)); }

void LevelSlider::Init(int currentLevel, int nextLevel) {
  _currentLevelLabel->SetText(std::to_string(currentLevel));
  _nextLevelLabel->SetText(std::to_string(nextLevel));
  _levelProgressSlider->SetValue(0.0f);
}

void ScoreLabel::Awake() {
  if (_animator != nullptr) {
    _animator->SetEventTarget("OnComplete", [this](const engine::AnimationEvent&) { OnComplete(); });
  }
}

void ScoreLabel::Init() { _addScoreLabel->gameObject().SetActive(false); }

void ScoreLabel::ShowScore(int score) {
  if (score <= 0) return;
  _addScoreLabel->gameObject().SetActive(true);
  _animator->Play("ScoreAnimation", -1, 0.0f);
  _addScoreLabel->SetText("+" + std::to_string(score));
}

void ScoreLabel::OnComplete() { _addScoreLabel->gameObject().SetActive(false); }

void MultiplyLabel::Awake() {
  if (_multAnimator != nullptr) {
    _multAnimator->SetEventTarget("OnClearComplete", [this](const engine::AnimationEvent&) { OnClearComplete(); });
  }
}

void MultiplyLabel::Init() {
  _currentMultiply = 1;
  _multLabel->gameObject().SetActive(false);
}

void MultiplyLabel::ChangeMultiply(int newMultiply) {
  if (newMultiply > _currentMultiply) {
    _multLabel->gameObject().SetActive(true);
    _multLabel->SetText("x" + std::to_string(newMultiply));
    const float m = static_cast<float>(newMultiply);
    const float s = (m - 1.0f) * (1.0f - _startSize) / (static_cast<float>(MainConstants::MaxMultiplyScore) - 1.0f) +
                    _startSize;
    _multLabel->transform().SetLocalScale({s, s, 1.0f});
    _multAnimator->Play("IncreaseMultiply", -1, 0.0f);
  } else {
    _multAnimator->Play("ClearMultiply", -1, 0.0f);
  }
  _currentMultiply = newMultiply;
}

void MultiplyLabel::OnClearComplete() { _multLabel->gameObject().SetActive(false); }

}  // namespace game
