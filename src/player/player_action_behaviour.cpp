#include "src/player/player_action_behaviour.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/tween.h"
#include "engine/render/camera.h"
#include "src/core/main_constants.h"
#include "src/player/game_screen.h"

namespace game {

engine::Vector3 SmoothDamp(const engine::Vector3& current, const engine::Vector3& target,
                           engine::Vector3& velocity, float smoothTime, float deltaTime) {
  const float omega = 2.0f / smoothTime;
  const float k = omega * deltaTime;
  const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
  const engine::Vector3 c = current - target;
  const engine::Vector3 t = (velocity + omega * c) * deltaTime;
  velocity = (velocity - omega * t) * e;
  engine::Vector3 result = target + (c + t) * e;
  if (glm::dot(target - current, result - target) > 0.0f) {
    result = target;
    velocity = {0.0f, 0.0f, 0.0f};
  }
  return result;
}

PlayerActionBehaviour::PlayerActionBehaviour(engine::Transform& playerTransform)
    : _playerTransform(&playerTransform) {
  InitBehaviour();
  _mainCamera = GameScreen::MainCamera();
  _mainCameraT = _mainCamera != nullptr ? &_mainCamera->transform() : nullptr;
  _currentPosition = _targetPosition = _playerTransform->position();
  if (_mainCameraT != nullptr) _currentCameraPosition = _mainCameraT->position();
}

void PlayerActionBehaviour::Reset() {
  _currentPosition = _targetPosition = _playerTransform->position();
  if (_mainCameraT != nullptr) {
    engine::Tweens::Move(*_mainCameraT, engine::Axis::X, _playerTransform->position().x, CameraResetDuration);
  }
}

float PlayerActionBehaviour::PointerViewportX() const {
  if (_mainCamera == nullptr) return 0.0f;
  return _mainCamera->ScreenToViewportPoint(engine::Input::mousePosition()).x;
}

void PlayerActionBehaviour::OnMouseDown() {
  _isDragging = true;
  // The game flow may have placed the player since the last frame.
  _currentPosition = _targetPosition = _playerTransform->position();
  _lastMousePositionX = PointerViewportX();
}

void PlayerActionBehaviour::OnDragging(engine::Vector3 /*delta*/) {
  const float x = PointerViewportX();
  // Clamped at every step: movement past a bound is lost, not stored.
  _targetPosition.x = std::clamp(
      _targetPosition.x - (_lastMousePositionX - x) * MainConstants::LevelWidth * MainConstants::PlayerMoveSpeedMult,
      MainConstants::PlayerBoundsPosition.x, MainConstants::PlayerBoundsPosition.y);
  _lastMousePositionX = x;
}

void PlayerActionBehaviour::OnDraggingEnds() { _isDragging = false; }

void PlayerActionBehaviour::OnUpdate() {
  _currentPosition = SmoothDamp(_currentPosition, _targetPosition, _currentVelocity, SmoothTime,
                                engine::Time::deltaTime());
  _playerTransform->SetPosition(_currentPosition);
  if (_mainCameraT != nullptr) {
    _currentCameraPosition.x = _currentPosition.x * CameraFollowFactor;
    _mainCameraT->SetPosition(_currentCameraPosition);
  }
}

}  // namespace game
