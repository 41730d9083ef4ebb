/*
 * Fits the canvas into the drawable and maps drawable points back to canvas pixels.
 */
#include "engine/backend/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int canvasWidth, int canvasHeight, int drawableWidth, int drawableHeight) {
  Letterbox box;
  // Sizes of zero or less become 1, which keeps the divisions here and in ToScreen valid.
  box.canvasWidth = std::max(canvasWidth, 1);
  box.canvasHeight = std::max(canvasHeight, 1);
  const int dw = std::max(drawableWidth, 1), dh = std::max(drawableHeight, 1);
  // The smaller ratio lets both sides fit. A 540x960 canvas in 1920x1080 scales by 1.125 to
  // 608x1080, placed at x = 656.
  const double scale = std::min(static_cast<double>(dw) / box.canvasWidth, static_cast<double>(dh) / box.canvasHeight);
  const int w = std::clamp(static_cast<int>(std::lround(box.canvasWidth * scale)), 1, dw);
  const int h = std::clamp(static_cast<int>(std::lround(box.canvasHeight * scale)), 1, dh);
  box.viewport = {(dw - w) / 2, (dh - h) / 2, w, h};
  return box;
}

Vector2 Letterbox::ToScreen(float drawableX, float drawableY) const {
  const float u = std::clamp((drawableX - static_cast<float>(viewport.x)) / static_cast<float>(viewport.w), 0.0f, 1.0f);
  const float v = std::clamp((drawableY - static_cast<float>(viewport.y)) / static_cast<float>(viewport.h), 0.0f, 1.0f);
  // Flips the vertical axis: the viewport's top, v = 0, gives canvasHeight.
  return {u * static_cast<float>(canvasWidth), (1.0f - v) * static_cast<float>(canvasHeight)};
}

}  // namespace engine
