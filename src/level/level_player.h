#pragma once
// What the level run asks of the player object.
#include <functional>

#include "engine/core/math.h"

namespace game {

class ILevelPlayer {
 public:
  virtual ~ILevelPlayer() = default;
  // To the local origin, controls resumed.
  virtual void StartGame() = 0;
  // Controls paused, to the world origin, steering reset.
  virtual void ResetPlayer() = 0;
  // Body shown, trail started.
  virtual void ShowPlayer() = 0;
  // Controls paused, body blown apart.
  virtual void DestroyPlayer() = 0;
  // Grows from nothing, then calls `onComplete` (if any).
  virtual void AppearPlayer(std::function<void()> onComplete) = 0;
  // Trail and particles follow the level speed.
  virtual void SetSpeed(float speed) = 0;
  virtual void DisablePlayerControl() = 0;
  virtual engine::Vector3 GetWorldPosition() const = 0;
};

}  // namespace game
