#include "engine/core/pointer_accumulator.h"

#include <algorithm>

namespace engine {

void PointerAccumulator::Press(Owner owner, Vector2 at) {
  if (owner_ != Owner::None) return;
  owner_ = owner;
  position_ = at;
  pendingDown_ = true;
}

void PointerAccumulator::Move(Owner owner, Vector2 at) {
  if (owner_ == owner || (owner_ == Owner::None && owner == Owner::Mouse)) position_ = at;
}

void PointerAccumulator::Release(Owner owner) {
  if (owner_ != owner) return;
  owner_ = Owner::None;
  pendingUp_ = true;
}

void PointerAccumulator::FingerDown(int64_t id, Vector2 at) {
  if (std::find(fingers_.begin(), fingers_.end(), id) == fingers_.end()) fingers_.push_back(id);
  if (owner_ == Owner::None) {
    primaryFinger_ = id;
    Press(Owner::Finger, at);
  }
}

void PointerAccumulator::FingerMove(int64_t id, Vector2 at) {
  if (owner_ == Owner::Finger && id == primaryFinger_) position_ = at;
}

void PointerAccumulator::FingerUp(int64_t id) {
  fingers_.erase(std::remove(fingers_.begin(), fingers_.end(), id), fingers_.end());
  if (owner_ == Owner::Finger && id == primaryFinger_) Release(Owner::Finger);
}

void PointerAccumulator::TakeFrame(InputState& state) {
  state = InputState{};
  state.pointerPosition = position_;
  state.pointerHeld = owner_ != Owner::None;
  state.pointerDown = pendingDown_;
  state.pointerUp = pendingUp_;
  // Fingers besides the primary one count; a press and release within one frame is one touch.
  const int pointerTouches = (state.pointerHeld || pendingDown_ || pendingUp_) ? 1 : 0;
  const int otherFingers =
      static_cast<int>(fingers_.size()) - (owner_ == Owner::Finger && !fingers_.empty() ? 1 : 0);
  state.touchCount = pointerTouches + std::max(otherFingers, 0);
  state.scrollDelta = scroll_;
  for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) state.keyDown[k] = keys_[k];
  pendingDown_ = pendingUp_ = false;
  scroll_ = {0.0f, 0.0f};
  for (bool& k : keys_) k = false;
}

void PointerAccumulator::ReleaseAll() {
  if (owner_ != Owner::None) {
    owner_ = Owner::None;
    pendingUp_ = true;
  }
  fingers_.clear();
}

}  // namespace engine
