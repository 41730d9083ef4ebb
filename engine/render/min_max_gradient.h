#pragma once
// A particle's start colour: one colour, or a random colour of a gradient (evaluated at a
// uniform random time, so a stepped gradient picks one of its keys by their spacing).
#include "engine/core/random.h"
#include "engine/render/gradient.h"

namespace engine {

struct MinMaxGradient {
  enum class Mode { Color, RandomColor };

  MinMaxGradient(const engine::Color& c = engine::Color::White()) : mode(Mode::Color), color(c) {}  // NOLINT: a colour reads as a single-colour gradient
  MinMaxGradient(engine::Gradient g) : mode(Mode::RandomColor), gradient(std::move(g)) {}  // NOLINT

  // Draws from engine::Random only in RandomColor mode.
  engine::Color Evaluate() const { return mode == Mode::Color ? color : gradient.Evaluate(Random::Value()); }
  // With a uniform draw `u` in [0, 1] taken by the caller (only when needsDraw()).
  bool needsDraw() const { return mode == Mode::RandomColor; }
  engine::Color Evaluate(float u) const { return mode == Mode::Color ? color : gradient.Evaluate(u); }

  Mode mode;
  engine::Color color = engine::Color::White();
  engine::Gradient gradient;
};

}  // namespace engine
