/*
 * Shows the points just gained and hides them again when the animation's event calls OnComplete.
 */
#include "src/ui/score_label.h"

#include <string>

#include "engine/core/scene_object.h"

namespace game {

void ScoreLabel::Awake() {
  if (_animator != nullptr) {
    _animator->SetEventTarget("OnComplete", [this](const engine::AnimationEvent&) { OnComplete(); });
  }
}

void ScoreLabel::Init() { _addScoreLabel->gameObject().SetActive(false); }

void ScoreLabel::ShowScore(int score) {
  // Zero or negative points leave the label untouched, including a gain that is still showing.
  if (score <= 0) return;
  _addScoreLabel->gameObject().SetActive(true);
  _animator->Play("ScoreAnimation", -1, 0.0f);
  _addScoreLabel->SetText("+" + std::to_string(score));
}

void ScoreLabel::OnComplete() { _addScoreLabel->gameObject().SetActive(false); }

}  // namespace game
