#pragma once
// Turns the page's pointer and key events into the engine's per-frame input state. One primary
// pointer at a time: the first finger down, or the mouse's main button when no finger is down.
// Positions arrive in CSS pixels relative to the canvas and are scaled to screen pixels; the
// Escape key (and the browser's back) is the back key, Space the pause key.
#include "engine/core/input.h"
#include "engine/core/pointer_accumulator.h"

namespace engine {

class WebInput {
 public:
  // The canvas's size in CSS pixels, which touches and clicks are measured in.
  void SetCanvasSize(float cssWidth, float cssHeight);

  void FingerDown(int id, float cssX, float cssY);
  void FingerMove(int id, float cssX, float cssY);
  void FingerUp(int id);
  void MouseDown(float cssX, float cssY);
  void MouseMove(float cssX, float cssY);
  void MouseUp();
  void Scroll(float dx, float dy) { pointer_.Scroll({dx, dy}); }
  void KeyDown(KeyCode key) { pointer_.KeyDown(key); }

  // The state of the frame that starts now; clears what happened only once (down, up, scroll, keys).
  void TakeFrame(InputState& state) { pointer_.TakeFrame(state); }
  // Lets go of everything (the page went to the background).
  void ReleaseAll() { pointer_.ReleaseAll(); }

 private:
  Vector2 ToScreen(float cssX, float cssY) const;

  float cssWidth_ = 540.0f, cssHeight_ = 960.0f;
  PointerAccumulator pointer_;
};

}  // namespace engine
