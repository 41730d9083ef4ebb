#pragma once
// Gathers one frame's pointer, scroll and key events from any backend into the engine's
// per-frame input state. One primary pointer at a time: whoever presses first (mouse, finger or
// controller) owns it until they let go; other fingers only add to the touch count. Backends
// translate their events into screen positions and call in here.
#include <cstdint>
#include <vector>

#include "engine/core/input.h"

namespace engine {

class PointerAccumulator {
 public:
  enum class Owner { None, Mouse, Finger, Controller };

  // Takes the pointer if nobody holds it.
  void Press(Owner owner, Vector2 at);
  // A hovering mouse still tells where the pointer is, as long as nothing else holds it.
  void Move(Owner owner, Vector2 at);
  void Release(Owner owner);

  void FingerDown(int64_t id, Vector2 at);
  void FingerMove(int64_t id, Vector2 at);
  void FingerUp(int64_t id);

  void Scroll(Vector2 delta) { scroll_ += delta; }
  void KeyDown(KeyCode key) { keys_[static_cast<int>(key)] = true; }

  Owner owner() const { return owner_; }

  // The state of the frame that starts now; clears what happened only once (down, up, scroll, keys).
  void TakeFrame(InputState& state);
  // Lets go of the pointer and every finger.
  void ReleaseAll();

 private:
  Owner owner_ = Owner::None;
  int64_t primaryFinger_ = 0;
  std::vector<int64_t> fingers_;
  Vector2 position_{0.0f, 0.0f};
  bool pendingDown_ = false, pendingUp_ = false;
  Vector2 scroll_{0.0f, 0.0f};
  bool keys_[static_cast<int>(KeyCode::Count)] = {};
};

}  // namespace engine
