#pragma once
// Steering: horizontal finger movement moves the player's target X (relative, clamped to the
// corridor), the player glides to it, and the camera follows at an eighth of the offset.
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "src/player/user_action_behaviour.h"

namespace engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class PlayerActionBehaviour : public UserActionBehaviour {
 public:
  static constexpr float SmoothTime = 0.08f;
  static constexpr float CameraFollowFactor = 0.125f;
  static constexpr float CameraResetDuration = 0.2f;

  explicit PlayerActionBehaviour(engine::Transform& playerTransform);

  // Re-synchronises with the player's position and brings the camera back over the player.
  void Reset();

  void OnMouseDown() override;
  void OnDragging(engine::Vector3 delta) override;
  void OnDraggingEnds() override;
  void OnUpdate() override;

  const engine::Vector3& targetPosition() const { return _targetPosition; }
  const engine::Vector3& currentPosition() const { return _currentPosition; }
  const engine::Vector3& currentVelocity() const { return _currentVelocity; }

 private:
  // False without a camera to map the pointer; the target then stays where it is.
  bool PointerViewportX(float& x) const;
  // Null once the camera (or the player) is gone; the behaviour then leaves it alone.
  engine::Transform* CameraTransform() const;
  engine::Transform* PlayerTransform() const;

  engine::Handle<engine::Camera> _mainCamera;
  engine::Vector3 _currentPosition{0.0f, 0.0f, 0.0f};
  // Never cleared, not even by Reset: the player settles over a few frames after a reset.
  engine::Vector3 _currentVelocity{0.0f, 0.0f, 0.0f};
  engine::Vector3 _currentCameraPosition{0.0f, 0.0f, 0.0f};
  engine::Vector3 _targetPosition{0.0f, 0.0f, 0.0f};
  float _lastMousePositionX = 0.0f;
  // The player object, whose transform the behaviour moves.
  engine::Handle<engine::SceneObject> _playerTransform;
  bool _isDragging = false;
};

// Critically damped spring towards `target` (no speed limit); never overshoots.
engine::Vector3 SmoothDamp(const engine::Vector3& current, const engine::Vector3& target,
                           engine::Vector3& velocity, float smoothTime, float deltaTime);

}  // namespace game
