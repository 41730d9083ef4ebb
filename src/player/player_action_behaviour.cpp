/*
 * Turns pointer drags into a target X and glides the player there, with the camera following.
 * OnMouseDown syncs the positions and the pointer baseline, OnDragging shifts only the target, and
 * OnUpdate writes both transforms. The glide runs on the behaviour's own _currentPosition, not on
 * the transform, so a player moved from elsewhere is pulled back at the next OnUpdate unless Reset
 * or OnMouseDown has picked up the new place.
 */
#include "src/player/player_action_behaviour.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/tween.h"
#include "engine/render/camera.h"
#include "src/core/main_constants.h"
#include "src/player/game_screen.h"

namespace game {

// smoothTime must not be zero, as it is a divisor. velocity is read and written, so the caller has
// to keep it between calls.
engine::Vector3 SmoothDamp(const engine::Vector3& current, const engine::Vector3& target,
                           engine::Vector3& velocity, float smoothTime, float deltaTime) {
  const float omega = 2.0f / smoothTime;
  const float k = omega * deltaTime;
  // Approximates exp(-k). With smoothTime 0.08 and a 0.016 s frame, omega is 25, k is 0.4 and e
  // about 0.67; from rest, a gap of 1 shrinks to 1.4 * 0.67, about 0.94.
  const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
  const engine::Vector3 c = current - target;
  const engine::Vector3 t = (velocity + omega * c) * deltaTime;
  velocity = (velocity - omega * t) * e;
  engine::Vector3 result = target + (c + t) * e;
  // A positive dot product means the result lies beyond the target as seen from the start, so it
  // stops there with no speed left.
  if (glm::dot(target - current, result - target) > 0.0f) {
    result = target;
    velocity = {0.0f, 0.0f, 0.0f};
  }
  return result;
}

PlayerActionBehaviour::PlayerActionBehaviour(engine::Transform& playerTransform)
    : _mainCamera(GameScreen::MainCamera()), _playerTransform(&playerTransform.gameObject()) {
  InitBehaviour();
  _currentPosition = _targetPosition = playerTransform.position();
  if (engine::Transform* camera = CameraTransform()) _currentCameraPosition = camera->position();
}

engine::Transform* PlayerActionBehaviour::CameraTransform() const {
  engine::Camera* camera = _mainCamera.Get();
  return camera != nullptr ? &camera->transform() : nullptr;
}

engine::Transform* PlayerActionBehaviour::PlayerTransform() const {
  engine::SceneObject* player = _playerTransform.Get();
  return player != nullptr ? &player->transform() : nullptr;
}

void PlayerActionBehaviour::Reset() {
  engine::Transform* player = PlayerTransform();
  if (player == nullptr) return;
  _currentPosition = _targetPosition = player->position();
  if (engine::Transform* camera = CameraTransform()) {
    engine::Tweens::Move(*camera, engine::Axis::X, player->position().x, CameraResetDuration);
  }
}

bool PlayerActionBehaviour::PointerViewportX(float& x) const {
  engine::Camera* camera = _mainCamera.Get();
  if (camera == nullptr) return false;
  x = camera->ScreenToViewportPoint(engine::Input::mousePosition()).x;
  return true;
}

void PlayerActionBehaviour::OnMouseDown() {
  _isDragging = true;
  // The game flow may have placed the player since the last frame.
  if (engine::Transform* player = PlayerTransform()) _currentPosition = _targetPosition = player->position();
  // Without a new baseline the first drag would also count the jump from where the last touch
  // ended.
  PointerViewportX(_lastMousePositionX);
}

void PlayerActionBehaviour::OnDragging(engine::Vector3 /*delta*/) {
  float x = 0.0f;
  if (!PointerViewportX(x)) return;
  // Clamped at every step: movement past a bound is lost, not stored.
  _targetPosition.x = std::clamp(
      _targetPosition.x - (_lastMousePositionX - x) * MainConstants::LevelWidth * MainConstants::PlayerMoveSpeedMult,
      MainConstants::PlayerBoundsPosition.x, MainConstants::PlayerBoundsPosition.y);
  _lastMousePositionX = x;
}

void PlayerActionBehaviour::OnDraggingEnds() { _isDragging = false; }

void PlayerActionBehaviour::OnUpdate() {
  engine::Transform* player = PlayerTransform();
  if (player == nullptr) return;
  _currentPosition = SmoothDamp(_currentPosition, _targetPosition, _currentVelocity, SmoothTime,
                                engine::Time::deltaTime());
  player->SetPosition(_currentPosition);
  if (engine::Transform* camera = CameraTransform()) {
    // Only X follows: with the player at X 2 the camera is at 0.25, its Y and Z kept from
    // construction.
    _currentCameraPosition.x = _currentPosition.x * CameraFollowFactor;
    camera->SetPosition(_currentCameraPosition);
  }
}

}  // namespace game
