/*
 * Holds the frame clock in one file-level struct: Advance writes the frame's values and totals,
 * and the getters return what it left, so a new time scale reaches deltaTime only at the next
 * Advance.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace engine {
namespace {
struct TimeState {
  float delta = 0.0f;
  float unscaledDelta = 0.0f;
  float scale = 1.0f;
  // The totals are summed as doubles so that small frame steps are not rounded away late in a long
  // run.
  double time = 0.0;
  double realtime = 0.0;
  long frame = 0;
  int targetFrameRate = -1;
};
TimeState g_time;
}  // namespace

float Time::deltaTime() { return g_time.delta; }
float Time::unscaledDeltaTime() { return g_time.unscaledDelta; }
float Time::timeScale() { return g_time.scale; }
void Time::SetTimeScale(float scale) { g_time.scale = std::max(0.0f, scale); }
float Time::time() { return static_cast<float>(g_time.time); }
float Time::realtimeSinceStartup() { return static_cast<float>(g_time.realtime); }
long Time::frameCount() { return g_time.frame; }
int Time::targetFrameRate() { return g_time.targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { g_time.targetFrameRate = fps; }

void Time::Advance(float unscaledDelta) {
  // The cut comes before the scaling: a 0.5 s stall at scale 2 counts as 1/3 s real and 2/3 s
  // scaled.
  g_time.unscaledDelta = std::clamp(unscaledDelta, 0.0f, kMaximumDeltaTime);
  g_time.delta = g_time.unscaledDelta * g_time.scale;
  g_time.time += g_time.delta;
  g_time.realtime += g_time.unscaledDelta;
  g_time.frame++;
}

void Time::Reset() { g_time = TimeState{}; }

}  // namespace engine
