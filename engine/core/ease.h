#pragma once
// Easing curves for tweens. The default ease, used when a tween does not ask for another, is
// OutQuad: fast at first, settling softly.

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  OutQuint,
  InSine,
  OutSine,
  InOutSine,
  OutBack,
  OutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Maps progress t in [0, 1] to eased progress (OutBack overshoots above 1).
float EaseValue(Ease ease, float t);

}  // namespace engine
