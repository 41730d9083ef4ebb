#include "engine/backend/web/web_input.h"

#include <algorithm>

namespace engine {

void WebInput::SetCanvasSize(float cssWidth, float cssHeight) {
  cssWidth_ = std::max(cssWidth, 1.0f);
  cssHeight_ = std::max(cssHeight, 1.0f);
}

// The page keeps the canvas in the game's shape, so one scale fits both axes; points off the
// canvas (a drag that left it) are pulled onto its edge.
Vector2 WebInput::ToScreen(float cssX, float cssY) const {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const float x = std::clamp(cssX / cssWidth_, 0.0f, 1.0f) * w;
  const float y = (1.0f - std::clamp(cssY / cssHeight_, 0.0f, 1.0f)) * h;
  return {x, y};
}

void WebInput::Press(Owner owner, Vector2 at) {
  if (owner_ != Owner::None) return;
  owner_ = owner;
  position_ = at;
  pendingDown_ = true;
}

void WebInput::Release(Owner owner) {
  if (owner_ != owner) return;
  owner_ = Owner::None;
  pendingUp_ = true;
}

void WebInput::FingerDown(int id, float cssX, float cssY) {
  if (std::find(fingers_.begin(), fingers_.end(), id) == fingers_.end()) fingers_.push_back(id);
  if (owner_ == Owner::None) {
    primaryFinger_ = id;
    Press(Owner::Finger, ToScreen(cssX, cssY));
  }
}

void WebInput::FingerMove(int id, float cssX, float cssY) {
  if (owner_ == Owner::Finger && id == primaryFinger_) position_ = ToScreen(cssX, cssY);
}

void WebInput::FingerUp(int id) {
  fingers_.erase(std::remove(fingers_.begin(), fingers_.end(), id), fingers_.end());
  if (owner_ == Owner::Finger && id == primaryFinger_) Release(Owner::Finger);
}

void WebInput::MouseDown(float cssX, float cssY) { Press(Owner::Mouse, ToScreen(cssX, cssY)); }

void WebInput::MouseMove(float cssX, float cssY) {
  // A hovering mouse still tells where the pointer is, as long as no finger holds it.
  if (owner_ != Owner::Finger) position_ = ToScreen(cssX, cssY);
}

void WebInput::MouseUp() { Release(Owner::Mouse); }

void WebInput::Scroll(float dx, float dy) { scroll_ += Vector2(dx, dy); }

void WebInput::TakeFrame(InputState& state) {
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

void WebInput::ReleaseAll() {
  if (owner_ != Owner::None) {
    owner_ = Owner::None;
    pendingUp_ = true;
  }
  fingers_.clear();
}

}  // namespace engine
