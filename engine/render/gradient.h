#pragma once
// Colour keys along 0..1, blended between keys or stepped (each key holds up to its time).
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct GradientColorKey {
  Color color;
  float time = 0.0f;
};

class Gradient {
 public:
  enum class Mode { Blend, Fixed };

  Gradient() = default;
  Gradient(std::vector<GradientColorKey> keys, Mode mode = Mode::Blend);

  Mode mode() const { return mode_; }
  void SetMode(Mode mode) { mode_ = mode; }
  const std::vector<GradientColorKey>& colorKeys() const { return keys_; }
  // Keys are kept sorted by time.
  void SetKeys(std::vector<GradientColorKey> keys);

  // White when there are no keys.
  Color Evaluate(float t) const;

 private:
  std::vector<GradientColorKey> keys_;
  Mode mode_ = Mode::Blend;
};

}  // namespace engine
