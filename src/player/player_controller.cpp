/*
 * Switches the player between shown, blown up and re-appearing by toggling the objects held in its
 * optional fields. Init stores the control behaviour without owning it and enables it at once;
 * until then the control calls here do nothing. ShowPlayer and BlowPlayer undo each other, and
 * DestroyPlayer is BlowPlayer with the controls paused first.
 */
#include "src/player/player_controller.h"

#include <utility>

#include "engine/core/scene_object.h"
#include "engine/core/tween.h"
#include "engine/render/particle_system.h"
#include "src/core/delegates_extensions.h"
#include "src/player/player_control_behaviour.h"
#include "src/player/player_trail_controller.h"

namespace game {

void PlayerController::Init(PlayerControlBehaviour& controlBehaviour) {
  _playerControlBehaviour = &controlBehaviour;
  _playerControlBehaviour->Enable();
}

void PlayerController::SetSpeed(float speed) {
  if (_trailController != nullptr) _trailController->SetSpeed(speed);
}

void PlayerController::StartGame() {
  cachedTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
  if (_playerControlBehaviour != nullptr) _playerControlBehaviour->Resume();
}

// Steering is paused before the jump and reset after it, so Reset runs with the player already at
// the origin. This sets the world position, while StartGame sets the local one.
void PlayerController::ResetPlayer() {
  if (_playerControlBehaviour != nullptr) _playerControlBehaviour->Pause();
  cachedTransform()->SetPosition({0.0f, 0.0f, 0.0f});
  if (_playerControlBehaviour != nullptr) _playerControlBehaviour->Reset();
}

void PlayerController::DisablePlayerControl() {
  if (_playerControlBehaviour != nullptr) _playerControlBehaviour->Pause();
}

void PlayerController::ShowPlayer() {
  if (_blowEffect != nullptr) _blowEffect->gameObject().SetActive(false);
  if (_renderer != nullptr) _renderer->gameObject().SetActive(true);
  if (_trailController != nullptr) _trailController->Play();
}

void PlayerController::DestroyPlayer() {
  if (_playerControlBehaviour != nullptr) _playerControlBehaviour->Pause();
  BlowPlayer();
}

void PlayerController::BlowPlayer() {
  if (_blowEffect != nullptr) {
    // ShowPlayer leaves this object switched off, so it is activated before Play.
    _blowEffect->gameObject().SetActive(true);
    _blowEffect->Play();
  }
  if (_renderer != nullptr) _renderer->gameObject().SetActive(false);
  if (_trailController != nullptr) _trailController->Stop();
}

void PlayerController::AppearPlayer(std::function<void()> onComplete) {
  // Shrunk to nothing before the body is switched on, so it is not seen at full size before it
  // grows.
  cachedTransform()->SetLocalScale({0.0f, 0.0f, 0.0f});
  if (_renderer != nullptr) _renderer->gameObject().SetActive(true);
  engine::Tweens::Scale(*cachedTransform(), engine::Vector3(1.0f, 1.0f, 1.0f), AppearDuration)
      .SetLink(gameObject())
      .OnComplete([callback = std::move(onComplete)]() { SafeInvoke(callback); });
}

}  // namespace game
