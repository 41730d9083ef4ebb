/*
 * Compares each new multiplier with the last one to choose the animation: a higher value updates
 * and enlarges the label, an equal or lower one plays the clearing animation with the old text
 * still showing.
 */
#include "src/ui/multiply_label.h"

#include <string>

#include "engine/core/scene_object.h"
#include "src/core/main_constants.h"

namespace game {

void MultiplyLabel::Awake() {
  if (_multAnimator != nullptr) {
    _multAnimator->SetEventTarget("OnClearComplete", [this](const engine::AnimationEvent&) { OnClearComplete(); });
  }
}

// Resets at once, without the clearing animation.
void MultiplyLabel::Init() {
  _currentMultiply = 1;
  _multLabel->gameObject().SetActive(false);
}

void MultiplyLabel::ChangeMultiply(int newMultiply) {
  if (newMultiply > _currentMultiply) {
    _multLabel->gameObject().SetActive(true);
    _multLabel->SetText("x" + std::to_string(newMultiply));
    const float m = static_cast<float>(newMultiply);
    // Linear from _startSize at 1 to full size at the maximum; with 0.6, halfway gives 0.4 * 0.5 +
    // 0.6 = 0.8.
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
