/*
 * Turns linear progress into eased progress with one closed formula per curve, holding no state.
 * Input outside the range is clamped first, so every curve starts at exactly 0 and ends at exactly
 * 1.
 */
#include "engine/core/ease.h"

#include <cmath>

namespace engine {

float EaseValue(Ease ease, float t) {
  constexpr float kPi = 3.14159265358979f;
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutCubic:
      return t < 0.5f ? 4.0f * t * t * t : (t - 1.0f) * (2.0f * t - 2.0f) * (2.0f * t - 2.0f) + 1.0f;
    case Ease::OutQuint: {
      float u = t - 1.0f;
      return u * u * u * u * u + 1.0f;
    }
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::OutBack: {
      constexpr float s = 1.70158f;
      float u = t - 1.0f;
      // Goes past 1 before settling: t = 0.5 gives u = -0.5 and a result of about 1.088.
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::OutBounce: {
      if (t < 1.0f / 2.75f) return 7.5625f * t * t;
      if (t < 2.0f / 2.75f) {
        // Each later bounce shifts t to the centre of its own parabola, then lifts it: t = 0.5
        // becomes about -0.045, giving 0.0156 + 0.75 = 0.7656.
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
      }
      if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
      }
      t -= 2.625f / 2.75f;
      return 7.5625f * t * t + 0.984375f;
    }
  }
  return t;
}

}  // namespace engine
