/*
 * Feeds mouse, finger and controller events through Press, Move and Release, which let a single
 * owner at a time drive one shared pointer. Handle takes events as they come and piles up presses,
 * releases, scrolling and keys; TakeFrame hands the total to the game and clears it, so it belongs
 * once in each frame, after that frame's events. Advance moves the pointer between events while a
 * stick is held. The owner, finger list and stick values outlast the frame, whereas the pending
 * flags, scroll and keys do not.
 */
#include "engine/backend/sdl/sdl_input.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

void SdlInput::SetLetterbox(const Letterbox& box, int drawableWidth, int drawableHeight, float pointsToPixels) {
  box_ = box;
  // At least 1, so that finger fractions do not all collapse onto one point when the drawable has
  // no size.
  drawableWidth_ = std::max(drawableWidth, 1);
  drawableHeight_ = std::max(drawableHeight, 1);
  pointsToPixels_ = pointsToPixels > 0.0f ? pointsToPixels : 1.0f;
}

// Window points become drawable pixels before the letterbox is applied: at a scale of 2, x = 100
// is pixel 200.
Vector2 SdlInput::FromWindow(float x, float y) const { return box_.ToScreen(x * pointsToPixels_, y * pointsToPixels_); }

// Finger coordinates are fractions of the drawable: 0.5 of a width of 540 is pixel 270. The point
// scale plays no part here.
Vector2 SdlInput::FromFinger(float x, float y) const {
  return box_.ToScreen(x * static_cast<float>(drawableWidth_), y * static_cast<float>(drawableHeight_));
}

// First come, first served: while one device holds the pointer, presses from the others are
// ignored and leave no trace in position_ or the pending flags.
void SdlInput::Press(Owner owner, Vector2 at) {
  if (owner_ != Owner::None) return;
  owner_ = owner;
  position_ = at;
  pendingDown_ = true;
}

void SdlInput::Move(Owner owner, Vector2 at) {
  // A hovering mouse still tells where the pointer is, as long as nothing else holds it.
  if (owner_ == owner || (owner_ == Owner::None && owner == Owner::Mouse)) position_ = at;
}

// Only the holder can let go, so a mouse button released during a finger's drag does not end the
// drag. The flag outlives the owner until TakeFrame, which is how a press and release between two
// frames are both reported.
void SdlInput::Release(Owner owner) {
  if (owner_ != owner) return;
  owner_ = Owner::None;
  pendingUp_ = true;
}

void SdlInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touches arrive as fingers; SDL's mouse copies of them would count twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      Press(Owner::Mouse, FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      // Moved before the release, because once the owner is gone a finger could no longer set the
      // position; the mouse branch keeps the same order, and the frame reports where the button
      // came up.
      Move(Owner::Mouse, FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      Release(Owner::Mouse);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      Move(Owner::Mouse, FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      // With a flipped wheel SDL reports the values negated, so they are turned back to one common
      // sense.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      // Summed, as several wheel events can arrive in one frame: two of 0.5 make 1.0.
      scroll_ += Vector2(event.wheel.preciseX, event.wheel.preciseY) * flip;
      break;
    }
    case SDL_FINGERDOWN:
      if (std::find(fingers_.begin(), fingers_.end(), event.tfinger.fingerId) == fingers_.end()) {
        fingers_.push_back(event.tfinger.fingerId);
      }
      // A later finger is only counted. It does not inherit the pointer when the primary one
      // lifts; it takes a new finger-down for that.
      if (owner_ == Owner::None) {
        primaryFinger_ = event.tfinger.fingerId;
        Press(Owner::Finger, FromFinger(event.tfinger.x, event.tfinger.y));
      }
      break;
    case SDL_FINGERMOTION:
      if (owner_ == Owner::Finger && event.tfinger.fingerId == primaryFinger_) {
        Move(Owner::Finger, FromFinger(event.tfinger.x, event.tfinger.y));
      }
      break;
    case SDL_FINGERUP:
      fingers_.erase(std::remove(fingers_.begin(), fingers_.end(), event.tfinger.fingerId), fingers_.end());
      if (owner_ == Owner::Finger && event.tfinger.fingerId == primaryFinger_) {
        Move(Owner::Finger, FromFinger(event.tfinger.x, event.tfinger.y));
        Release(Owner::Finger);
      }
      break;
    case SDL_KEYDOWN:
      // Key repeats are dropped, so holding a key reports it in one frame only. Key releases are
      // not tracked, since keys_ records presses and not held state.
      if (event.key.repeat != 0) break;
      switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
          keys_[static_cast<int>(KeyCode::Escape)] = true;
          break;
        case SDLK_SPACE:
          keys_[static_cast<int>(KeyCode::Space)] = true;
          break;
        default:
          break;
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        // Beyond the dead zone the raw value is kept without rescaling: 7999 becomes 0, while 8000
        // stays 8000, about 0.24 of full deflection. The value is widened to int first so that
        // -32768 has a valid absolute value.
        stickX_ = std::abs(static_cast<int>(event.caxis.value)) < kStickDeadZone ? 0 : event.caxis.value;
        UpdateController();
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A:
          // Stored rather than pressed directly, because the stick may be holding the pointer too;
          // UpdateController lets go only when both are at rest.
          buttonA_ = down;
          UpdateController();
          break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
          if (down) keys_[static_cast<int>(KeyCode::Escape)] = true;
          break;
        case SDL_CONTROLLER_BUTTON_START:
          if (down) keys_[static_cast<int>(KeyCode::Space)] = true;
          break;
        default:
          break;
      }
      break;
    }
    default:
      break;
  }
}

// The controller holds the pointer while its stick is deflected or A is down.
void SdlInput::UpdateController() {
  const bool wants = stickX_ != 0 || buttonA_;
  // Placed on first use, when the canvas size is at hand. Afterwards the pointer stays where the
  // stick left it, so the next tap of A lands there.
  if (controllerX_ < 0.0f) controllerX_ = static_cast<float>(box_.canvasWidth) * 0.5f;
  const Vector2 at(controllerX_, static_cast<float>(box_.canvasHeight) * 0.5f);
  if (wants && owner_ == Owner::None) Press(Owner::Controller, at);
  // Does nothing if another device holds the pointer.
  if (!wants) Release(Owner::Controller);
}

void SdlInput::Advance(float seconds) {
  if (stickX_ == 0 || owner_ != Owner::Controller) return;
  const float deflection = static_cast<float>(stickX_) / 32767.0f;
  controllerX_ = std::clamp(controllerX_ + deflection * kStickSpeed * static_cast<float>(box_.canvasWidth) * seconds,
                            0.0f, static_cast<float>(box_.canvasWidth));
  Move(Owner::Controller, {controllerX_, static_cast<float>(box_.canvasHeight) * 0.5f});
}

// Reads the event without touching the pointer state, so it may be asked before or after Handle.
// Unlike Handle it accepts any mouse button. SDL's mouse copy of a touch is refused, as the finger
// event already answers for it; `at` is left alone when the result is false.
bool SdlInput::PressPosition(const SDL_Event& event, Vector2& at) const {
  if (event.type == SDL_MOUSEBUTTONDOWN && event.button.which != SDL_TOUCH_MOUSEID) {
    at = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
    return true;
  }
  if (event.type == SDL_FINGERDOWN) {
    at = FromFinger(event.tfinger.x, event.tfinger.y);
    return true;
  }
  return false;
}

// The release is reported through pendingUp_ in the next frame, as if the button had been let go,
// so a drag in progress gets its end. The stick and A are zeroed as well; otherwise the next
// controller event could find them still held and press again.
void SdlInput::ReleaseAll() {
  if (owner_ != Owner::None) {
    owner_ = Owner::None;
    pendingUp_ = true;
  }
  fingers_.clear();
  stickX_ = 0;
  buttonA_ = false;
}

void SdlInput::TakeFrame(InputState& state) {
  // Starts from defaults, so nothing from the previous frame lingers in a field that is not set
  // below.
  state = InputState{};
  state.pointerPosition = position_;
  state.pointerHeld = owner_ != Owner::None;
  state.pointerDown = pendingDown_;
  state.pointerUp = pendingUp_;
  // Fingers besides the primary one count; a press and release within one frame is one touch.
  const int pointerTouches = (state.pointerHeld || pendingDown_ || pendingUp_) ? 1 : 0;
  // The primary finger is already in pointerTouches and is taken off here. Two fingers with one
  // holding the pointer give 1 + 1 = 2; a mouse hold with one finger down also gives 2.
  const int otherFingers =
      static_cast<int>(fingers_.size()) - (owner_ == Owner::Finger && !fingers_.empty() ? 1 : 0);
  state.touchCount = pointerTouches + std::max(otherFingers, 0);
  state.scrollDelta = scroll_;
  for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) state.keyDown[k] = keys_[k];
  // Cleared last, since the touch count above still reads the flags.
  pendingDown_ = pendingUp_ = false;
  scroll_ = {0.0f, 0.0f};
  for (bool& k : keys_) k = false;
}

}  // namespace engine
