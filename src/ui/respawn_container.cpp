/*
 * Shows the continue offer and lets animation events drive its changes: ChangeTimer stores a
 * callback that OnChange runs later, and Hide leaves the object active until OnHided.
 */
#include "src/ui/respawn_container.h"

#include "engine/core/scene_object.h"
#include "src/core/delegates_extensions.h"

namespace game {

void RespawnContainer::Awake() {
  if (_animator == nullptr) return;
  _animator->SetEventTarget("OnChange", [this](const engine::AnimationEvent&) { OnChange(); });
  _animator->SetEventTarget("OnHided", [this](const engine::AnimationEvent&) { OnHided(); });
}

void RespawnContainer::Show() {
  // Clears any scale left from an earlier showing.
  cachedTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
  gameObject().SetActive(true);
}

void RespawnContainer::Hide() { _animator->Play("Hide", -1, 0.0f); }

void RespawnContainer::ChangeTimer(EmptyDelegate onChange) {
  // Stored before the animation starts, so its event finds the new callback.
  _onChange = std::move(onChange);
  _animator->Play("ChangeTimer", -1, 0.0f);
}

void RespawnContainer::OnChange() { SafeInvoke(_onChange); }

void RespawnContainer::OnHided() { gameObject().SetActive(false); }

}  // namespace game
