#pragma once
// The input model: a backend fills one InputState per frame, the game reads it here.
// Pointer positions are screen pixels with the origin at the bottom-left corner.
#include "engine/core/math.h"

namespace engine {

enum class KeyCode { Escape, Space, Count };

struct InputState {
  int touchCount = 0;
  Vector2 pointerPosition{0.0f, 0.0f};
  bool pointerHeld = false;
  bool pointerDown = false;  // went down this frame
  bool pointerUp = false;    // went up this frame
  Vector2 scrollDelta{0.0f, 0.0f};
  bool keyDown[static_cast<int>(KeyCode::Count)] = {};
};

class Input {
 public:
  static int touchCount();
  static Vector3 mousePosition();
  // Only button 0, the primary pointer, exists.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mouseScrollDelta();
  static bool GetKeyDown(KeyCode key);

  static const InputState& state();
  static void SetState(const InputState& state);
  static void Reset();
};

class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
};

}  // namespace engine
