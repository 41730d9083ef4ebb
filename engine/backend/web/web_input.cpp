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

void WebInput::FingerDown(int id, float cssX, float cssY) { pointer_.FingerDown(id, ToScreen(cssX, cssY)); }

void WebInput::FingerMove(int id, float cssX, float cssY) { pointer_.FingerMove(id, ToScreen(cssX, cssY)); }

void WebInput::FingerUp(int id) { pointer_.FingerUp(id); }

void WebInput::MouseDown(float cssX, float cssY) {
  pointer_.Press(PointerAccumulator::Owner::Mouse, ToScreen(cssX, cssY));
}

void WebInput::MouseMove(float cssX, float cssY) {
  pointer_.Move(PointerAccumulator::Owner::Mouse, ToScreen(cssX, cssY));
}

void WebInput::MouseUp() { pointer_.Release(PointerAccumulator::Owner::Mouse); }

}  // namespace engine
