/*
 * Drives the loop with a fixed frame time and scripted input. The input methods only record state,
 * which PollInput copies into the frame's InputState; presses, releases, scrolling and keys are
 * then cleared, while position, hold and second finger persist.
 */
#include "engine/backend/headless/headless_backend.h"

#include "engine/core/loop.h"

namespace engine {

HeadlessBackend::HeadlessBackend(float frameTime, int width, int height) : frameTime_(frameTime) {
  Screen::SetSize(width, height);
  Loop::SetBackend(this);
}

HeadlessBackend::~HeadlessBackend() {
  // Detaches only if still installed, so a backend set later is left in place.
  if (Loop::backend() == this) Loop::SetBackend(nullptr);
}

void HeadlessBackend::Run(int frames) {
  for (int i = 0; i < frames; ++i) Loop::Step(frameTime_);
}

void HeadlessBackend::Press(Vector2 position) {
  position_ = position;
  held_ = true;
  pendingDown_ = true;
}

void HeadlessBackend::MoveTo(Vector2 position) { position_ = position; }

void HeadlessBackend::Release() {
  // pendingDown_ is tested too, so a release is accepted until the press has been polled.
  if (!held_ && !pendingDown_) return;
  held_ = false;
  pendingUp_ = true;
}

void HeadlessBackend::SetSecondFinger(bool down) { secondFinger_ = down; }
void HeadlessBackend::Scroll(Vector2 delta) { scroll_ += delta; }
void HeadlessBackend::PressKey(KeyCode key) { keys_[static_cast<int>(key)] = true; }

void HeadlessBackend::PollInput(InputState& state) {
  state = InputState{};
  state.pointerPosition = position_;
  state.pointerDown = pendingDown_;
  state.pointerUp = pendingUp_;
  state.pointerHeld = held_;
  // A press and a release in the same frame still count as one touch for that frame.
  bool touching = held_ || pendingDown_ || pendingUp_;
  // Press and Release before one poll give pointerDown and pointerUp true, pointerHeld false and a
  // touchCount of 1.
  state.touchCount = (touching ? 1 : 0) + (secondFinger_ ? 1 : 0);
  state.scrollDelta = scroll_;
  for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) state.keyDown[k] = keys_[k];
  // Cleared only after copying, so each event shows in exactly one poll.
  pendingDown_ = false;
  pendingUp_ = false;
  scroll_ = {0.0f, 0.0f};
  for (bool& k : keys_) k = false;
}

}  // namespace engine
