/*
 * Answers input and screen queries from one process-wide snapshot and size. SetState replaces the
 * whole snapshot, so what the queries return holds until the next SetState or Reset; the screen
 * size is kept apart and survives a Reset.
 */
#include "engine/core/input.h"

namespace engine {
namespace {
InputState g_input;
int g_width = 540;
int g_height = 960;
}  // namespace

int Input::touchCount() { return g_input.touchCount; }
Vector3 Input::mousePosition() { return {g_input.pointerPosition.x, g_input.pointerPosition.y, 0.0f}; }
bool Input::GetMouseButton(int button) { return button == 0 && g_input.pointerHeld; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && g_input.pointerDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && g_input.pointerUp; }
Vector2 Input::mouseScrollDelta() { return g_input.scrollDelta; }
bool Input::GetKeyDown(KeyCode key) {
  int k = static_cast<int>(key);
  // The range check must come before the array read, since a KeyCode can hold a value outside the
  // table.
  return k >= 0 && k < static_cast<int>(KeyCode::Count) && g_input.keyDown[k];
}
const InputState& Input::state() { return g_input; }
void Input::SetState(const InputState& state) { g_input = state; }
void Input::Reset() { g_input = InputState{}; }

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetSize(int width, int height) {
  // Never below 1, so dividing by a dimension can't hit zero.
  g_width = width > 0 ? width : 1;
  g_height = height > 0 ? height : 1;
}

}  // namespace engine
