#pragma once
// A number that is either one constant or drawn uniformly between two constants.
#include "engine/core/random.h"

namespace engine {

struct MinMaxCurve {
  enum class Mode { Constant, TwoConstants };

  MinMaxCurve(float constant = 0.0f) : mode(Mode::Constant), constantMin(constant), constantMax(constant) {}  // NOLINT: a plain number reads as a constant curve
  MinMaxCurve(float min, float max) : mode(Mode::TwoConstants), constantMin(min), constantMax(max) {}

  float constant() const { return constantMax; }
  // Draws from engine::Random only in TwoConstants mode.
  float Evaluate() const { return mode == Mode::Constant ? constantMax : Random::Range(constantMin, constantMax); }
  // With a uniform draw `u` in [0, 1] taken by the caller (only when needsDraw()).
  bool needsDraw() const { return mode == Mode::TwoConstants; }
  float Evaluate(float u) const { return mode == Mode::Constant ? constantMax : constantMin + (constantMax - constantMin) * u; }

  Mode mode;
  float constantMin;
  float constantMax;
};

}  // namespace engine
