#pragma once
// Turns SDL events into the engine's per-frame input state. One primary pointer at a time: the
// left mouse button, the first finger down, or a game controller (its stick drags the pointer
// sideways, its A button taps where the pointer is). Window coordinates go through the
// letterbox; the wheel scrolls; Escape, the Android back key and the controller's B are the
// back key; Space and the controller's Start are the pause key.
#include <SDL.h>

#include "engine/backend/sdl/letterbox.h"
#include "engine/core/input.h"
#include "engine/core/pointer_accumulator.h"

namespace engine {

class SdlInput {
 public:
  // Stick deflections below this count as centred.
  static constexpr int kStickDeadZone = 8000;
  // Canvas widths per second the pointer moves at full deflection.
  static constexpr float kStickSpeed = 1.5f;

  // `pointsToPixels` turns window coordinates (mouse events) into drawable pixels on a high-DPI
  // screen; fingers come as fractions of the drawable.
  void SetLetterbox(const Letterbox& box, int drawableWidth, int drawableHeight, float pointsToPixels);
  void Handle(const SDL_Event& event);
  // Moves the controller's pointer by the stick's deflection over `seconds` of real time.
  void Advance(float seconds);
  // The state of the frame that starts now; clears what happened only once (down, up, scroll, keys).
  void TakeFrame(InputState& state) { pointer_.TakeFrame(state); }

  // Where a press (mouse button, finger) lands on the screen; false for any other event.
  bool PressPosition(const SDL_Event& event, Vector2& at) const;

  // Lets go of everything (the window lost focus: no button stays held in the background).
  void ReleaseAll();

 private:
  Vector2 FromWindow(float x, float y) const;
  Vector2 FromFinger(float x, float y) const;
  void UpdateController();

  Letterbox box_;
  int drawableWidth_ = 540, drawableHeight_ = 960;
  float pointsToPixels_ = 1.0f;

  PointerAccumulator pointer_;

  int stickX_ = 0;
  bool buttonA_ = false;
  float controllerX_ = -1.0f;  // below 0: not placed yet (the canvas's centre)
};

}  // namespace engine
