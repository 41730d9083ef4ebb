/*
 * Counts down by separating the value from its display: ChangeTimer stores the number at once, and
 * the animation's event writes it to the label.
 */
#include "src/ui/respawn_timer.h"

#include <string>

#include "engine/core/scene_object.h"

namespace game {

void RespawnTimer::Awake() {
  if (_animator != nullptr) {
    _animator->SetEventTarget("OnChange", [this](const engine::AnimationEvent&) { OnChange(); });
  }
}

// Writes the first number directly, without waiting for an event.
void RespawnTimer::Show(int time) {
  currentTimerValue = time;
  _timerText->SetText(std::to_string(time));
  cachedTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
  gameObject().SetActive(true);
}

void RespawnTimer::Hide() { gameObject().SetActive(false); }

void RespawnTimer::ChangeTimer(int newValue) {
  // Until OnChange runs, the label still shows the previous number.
  currentTimerValue = newValue;
  _animator->Play("ChangeRespawnTimer", -1, 0.0f);
}

void RespawnTimer::OnChange() { _timerText->SetText(std::to_string(currentTimerValue)); }

}  // namespace game
