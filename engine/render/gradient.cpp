/*
 * Evaluate scans for the first key at or after t, which works only because SetKeys, used by the
 * constructor too, leaves the keys sorted by time.
 */
#include "engine/render/gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient(std::vector<GradientColorKey> keys, Mode mode) : mode_(mode) { SetKeys(std::move(keys)); }

void Gradient::SetKeys(std::vector<GradientColorKey> keys) {
  keys_ = std::move(keys);
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float t) const {
  if (keys_.empty()) return Color::White();
  if (t <= keys_.front().time) return keys_.front().color;
  for (size_t i = 1; i < keys_.size(); ++i) {
    const GradientColorKey& next = keys_[i];
    if (t <= next.time) {
      if (mode_ == Mode::Fixed) return next.color;
      const GradientColorKey& prev = keys_[i - 1];
      // Here prev.time < t <= next.time, so the span is never zero; keys at 0.2 and 0.6 with t =
      // 0.3 blend a quarter of the way.
      return math::Lerp(prev.color, next.color, math::InverseLerp(prev.time, next.time, t));
    }
  }
  return keys_.back().color;
}

}  // namespace engine
