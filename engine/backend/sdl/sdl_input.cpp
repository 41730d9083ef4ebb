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

namespace {
using Owner = PointerAccumulator::Owner;
}  // namespace

void SdlInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touches arrive as fingers; SDL's mouse copies of them would count twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      pointer_.Press(Owner::Mouse, FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      pointer_.Move(Owner::Mouse, FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      pointer_.Release(Owner::Mouse);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      pointer_.Move(Owner::Mouse, FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      pointer_.Scroll(Vector2(event.wheel.preciseX, event.wheel.preciseY) * flip);
      break;
    }
    case SDL_FINGERDOWN:
      pointer_.FingerDown(event.tfinger.fingerId, FromFinger(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      pointer_.FingerMove(event.tfinger.fingerId, FromFinger(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      // The finger's last position counts for where it let go.
      pointer_.FingerMove(event.tfinger.fingerId, FromFinger(event.tfinger.x, event.tfinger.y));
      pointer_.FingerUp(event.tfinger.fingerId);
      break;
    case SDL_KEYDOWN:
      if (event.key.repeat != 0) break;
      switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
          pointer_.KeyDown(KeyCode::Escape);
          break;
        case SDLK_SPACE:
          pointer_.KeyDown(KeyCode::Space);
          break;
        default:
          break;
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        stickX_ = std::abs(static_cast<int>(event.caxis.value)) < kStickDeadZone ? 0 : event.caxis.value;
        UpdateController();
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A:
          buttonA_ = down;
          UpdateController();
          break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
          if (down) pointer_.KeyDown(KeyCode::Escape);
          break;
        case SDL_CONTROLLER_BUTTON_START:
          if (down) pointer_.KeyDown(KeyCode::Space);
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
  if (controllerX_ < 0.0f) controllerX_ = static_cast<float>(box_.canvasWidth) * 0.5f;
  const Vector2 at(controllerX_, static_cast<float>(box_.canvasHeight) * 0.5f);
  if (wants) pointer_.Press(Owner::Controller, at);
  if (!wants) pointer_.Release(Owner::Controller);
}

void SdlInput::Advance(float seconds) {
  if (stickX_ == 0 || pointer_.owner() != Owner::Controller) return;
  const float deflection = static_cast<float>(stickX_) / 32767.0f;
  controllerX_ = std::clamp(controllerX_ + deflection * kStickSpeed * static_cast<float>(box_.canvasWidth) * seconds,
                            0.0f, static_cast<float>(box_.canvasWidth));
  pointer_.Move(Owner::Controller, {controllerX_, static_cast<float>(box_.canvasHeight) * 0.5f});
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

void SdlInput::ReleaseAll() {
  pointer_.ReleaseAll();
  stickX_ = 0;
  buttonA_ = false;
}

}  // namespace engine
