#pragma once
// Decibel and linear gain conversions of the mixer. At or below kSilenceDb the gain is 0.
#include <cmath>

namespace engine {

constexpr float kSilenceDb = -80.0f;

// A level that is not a number (a volume read from an edited preferences file) is silence.
inline float DecibelsToGain(float db) { return db > kSilenceDb ? std::pow(10.0f, db / 20.0f) : 0.0f; }
inline float GainToDecibels(float gain) { return gain <= 0.0f ? kSilenceDb : std::fmax(kSilenceDb, 20.0f * std::log10(gain)); }

}  // namespace engine
