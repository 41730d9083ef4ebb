#pragma once
// Frame time as the game sees it. Advanced once per frame by the loop.

namespace engine {

class Time {
 public:
  // Scaled frame time: unscaled × time scale.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  // Seconds since start: scaled, and real (unscaled).
  static float time();
  static float realtimeSinceStartup();
  static long frameCount();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  // A longer frame (a stall, a breakpoint) is cut to this many seconds.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  // Loop only.
  static void Advance(float unscaledDelta);
  static void Reset();
};

}  // namespace engine
