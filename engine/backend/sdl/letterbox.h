#pragma once
// Where the game's canvas sits in a window of another shape: scaled to fit, centred, with bars
// on the two sides that are too long. Maps window pixels to the engine's screen pixels (origin
// bottom-left) so that a touch lands on what the player sees under the finger.
#include <SDL.h>

#include "engine/core/math.h"

namespace engine {

struct Letterbox {
  int canvasWidth = 540, canvasHeight = 960;
  // The canvas inside the window's drawable, in drawable pixels.
  SDL_Rect viewport{0, 0, 540, 960};

  static Letterbox Fit(int canvasWidth, int canvasHeight, int drawableWidth, int drawableHeight);

  // A point in drawable pixels (origin top-left) to screen pixels; points on the bars are
  // pulled onto the canvas's edge.
  Vector2 ToScreen(float drawableX, float drawableY) const;
};

}  // namespace engine
