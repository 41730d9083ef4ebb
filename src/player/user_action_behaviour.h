#pragma once
// Base of every input behaviour the touch listener drives. The listener calls the handlers only
// while IsAvailable is true; the game blocks and unblocks behaviours by their class.
#include "engine/core/math.h"

namespace game {

class UserActionListener;

class UserActionBehaviour {
 public:
  virtual ~UserActionBehaviour() = default;

  // Left for subclasses that want to reach their listener; the listener never sets it.
  UserActionListener* _actionListener = nullptr;
  bool IsAvailable = false;

  void InitBehaviour() { IsAvailable = true; }

  // Called by the listener just before the behaviour is unregistered.
  virtual void ResetBehaviour() {}
  virtual void OnClick() {}
  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}
  // Pointer movement since the previous frame, screen pixels (z is 0).
  virtual void OnDragging(engine::Vector3 /*delta*/) {}
  // How long the press lasted when it became a hold.
  virtual void OnHolding(float /*duration*/) {}
  virtual void OnHoldingEnds() {}
  virtual void OnScrollWheel(float /*delta*/) {}
  virtual void OnDraggingEnds() {}
  // Once per evaluation, whatever the gesture.
  virtual void OnUpdate() {}
};

}  // namespace game
