#include "tools/synth/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "src/audio/game_sounds.h"
#include "src/audio/resource_sound_loader.h"
#include "src/audio/sound_manager.h"

namespace synth {
namespace {

constexpr double kTau = 6.283185307179586;

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// The same noise on every build.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
  }

 private:
  uint32_t state_;
};

// Adds `voice(t)` for t in [0, length) seconds from `start`; in a looping buffer the tail
// wraps around to the beginning.
template <class Voice>
void Add(Buffer& buffer, double start, double length, bool wrap, Voice voice) {
  const auto size = static_cast<int64_t>(buffer.samples.size());
  const auto first = static_cast<int64_t>(std::llround(start * buffer.rate));
  const auto count = static_cast<int64_t>(length * buffer.rate);
  for (int64_t i = 0; i < count; ++i) {
    int64_t at = first + i;
    if (at >= size) {
      if (!wrap) break;
      at %= size;
    }
    buffer.samples[static_cast<size_t>(at)] += static_cast<float>(voice(static_cast<double>(i) / buffer.rate));
  }
}

Buffer Silence(int rate, double seconds) {
  Buffer buffer;
  buffer.rate = rate;
  buffer.samples.assign(static_cast<size_t>(seconds * rate), 0.0f);
  return buffer;
}

// A rise over `attack`, then held, then an exponential fall from `hold` on.
double Envelope(double t, double attack, double hold, double release) {
  const double rise = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
  const double smooth = rise * rise * (3.0 - 2.0 * rise);
  return t < hold ? smooth : smooth * std::exp(-(t - hold) / release);
}

// Soft, slightly detuned harmonics: a warm bed under everything.
double Pad(double t, double f, double hold) {
  double sum = 0.0;
  const double vibrato = 1.0 + 0.0015 * std::sin(kTau * 4.5 * t);
  for (int k = 1; k <= 5; ++k) {
    const double amp = 1.0 / std::pow(k, 1.6);
    sum += amp * (std::sin(kTau * f * k * 0.9975 * vibrato * t) + std::sin(kTau * f * k * 1.0025 * t + k));
  }
  return 0.5 * sum * Envelope(t, 0.7, hold, 0.9);
}

double Pluck(double t, double f) {
  const double body = std::sin(kTau * f * t) + 0.35 * std::exp(-t / 0.08) * std::sin(kTau * 2.0 * f * t) +
                      0.12 * std::exp(-t / 0.05) * std::sin(kTau * 3.0 * f * t);
  return body * std::exp(-t / 0.3) * std::min(1.0, t / 0.004);
}

double Bass(double t, double f, double hold) {
  return (std::sin(kTau * f * t) + 0.2 * std::sin(kTau * 2.0 * f * t)) * Envelope(t, 0.03, hold, 0.18);
}

// Two-operator bell: the bright overtones die out before the tone does.
double Bell(double t, double f, double ratio, double decay) {
  const double index = 1.8 * std::exp(-t / (decay * 0.4));
  return std::sin(kTau * f * t + index * std::sin(kTau * ratio * f * t)) * std::exp(-t / decay) *
         std::min(1.0, t / 0.002);
}

// A falling-pitch sine: a soft drum or a thud.
double Drop(double t, double low, double high, double fall, double decay) {
  const double phase = low * t + (high - low) * fall * (1.0 - std::exp(-t / fall));
  return std::sin(kTau * phase) * std::exp(-t / decay);
}

// One pass of a one-pole low-pass; run over a loop twice, so its state at the seam is the
// state the end of the loop leaves.
void LowPass(Buffer& buffer, double cutoff, bool loop) {
  const double a = 1.0 - std::exp(-kTau * cutoff / buffer.rate);
  double state = 0.0;
  if (loop) {
    for (float s : buffer.samples) state += a * (s - state);
  }
  for (float& s : buffer.samples) {
    state += a * (s - state);
    s = static_cast<float>(state);
  }
}

struct Chord {
  int bass;
  std::vector<int> notes;
};

}  // namespace

Buffer MainTheme() {
  constexpr double kBeat = 60.0 / 88.0;
  constexpr double kBar = 4.0 * kBeat;
  const Chord am7{45, {57, 60, 64, 67}}, fmaj7{41, {53, 57, 60, 64}}, c{48, {55, 60, 64, 67}},
      g{43, {55, 59, 62, 67}}, em7{40, {52, 55, 59, 62}};
  // Four sections of four bars; the last leads back to the first.
  const std::vector<Chord> bars = {am7, fmaj7, c, g, am7, fmaj7, c, g, fmaj7, g, em7, am7, fmaj7, g, em7, am7};
  // Eighth-note arpeggios, a different figure per section, over the chord an octave up.
  const int figures[4][8] = {{0, 1, 2, 3, 2, 1, 2, 1}, {0, 2, 1, 3, 0, 2, 1, 3}, {3, 2, 1, 0, 1, 2, 3, 2}, {0, 1, 2, 3, 4, 3, 2, 1}};
  // A sparse bell tune in the second and fourth sections: two notes a bar, -1 rests.
  const int tune[16][2] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {76, 79}, {81, 76}, {79, 76}, {74, -1},
                           {72, 69}, {71, 74}, {76, 79}, {81, -1}, {84, 81}, {83, 79}, {76, 74}, {72, -1}};

  Buffer buffer = Silence(22050, kBar * bars.size());
  Noise noise(0x6c6f6f70u);
  for (size_t bar = 0; bar < bars.size(); ++bar) {
    const double at = bar * kBar;
    const int section = static_cast<int>(bar / 4);
    const Chord& chord = bars[bar];
    for (int note : chord.notes) {
      const double f = Midi(note);
      Add(buffer, at, kBar + 3.0, true, [f](double t) { return 0.05 * Pad(t, f, kBar); });
    }
    for (int half = 0; half < 2; ++half) {
      const double f = Midi(chord.bass);
      Add(buffer, at + half * 2.0 * kBeat, 2.0 * kBeat + 0.8, true,
          [f](double t) { return 0.2 * Bass(t, f, 1.8 * kBeat); });
    }
    // The first section only breathes in: a softer arpeggio and no drums.
    const double arpLevel = section == 0 ? 0.06 : 0.09;
    for (int step = 0; step < 8; ++step) {
      const int index = figures[section][step];
      const int note = chord.notes[static_cast<size_t>(index) % chord.notes.size()] + 12 +
                       12 * (index / static_cast<int>(chord.notes.size()));
      const double f = Midi(note);
      const double accent = step % 2 == 0 ? 1.0 : 0.7;
      Add(buffer, at + step * 0.5 * kBeat, 1.6, true, [f, arpLevel, accent](double t) { return arpLevel * accent * Pluck(t, f); });
    }
    for (int half = 0; half < 2; ++half) {
      if (tune[bar][half] < 0) continue;
      const double f = Midi(tune[bar][half]);
      Add(buffer, at + half * 2.0 * kBeat, 3.5, true, [f](double t) { return 0.07 * Bell(t, f, 2.0, 0.9); });
    }
    if (section == 0) continue;
    for (int beat = 0; beat < 4; ++beat) {
      if (section >= 2 && beat % 2 == 0) {
        Add(buffer, at + beat * kBeat, 0.6, true, [](double t) { return 0.22 * Drop(t, 48.0, 120.0, 0.03, 0.18); });
      }
      // Off-beat ticks of noise, shaped by a fast decay.
      std::vector<float> grain(static_cast<size_t>(0.06 * buffer.rate));
      for (float& s : grain) s = noise.Next();
      Add(buffer, at + (beat + 0.5) * kBeat, 0.06, true, [&grain, &buffer](double t) {
        const auto i = std::min(grain.size() - 1, static_cast<size_t>(t * buffer.rate));
        const float previous = i > 0 ? grain[i - 1] : 0.0f;
        return 0.025 * (grain[i] - previous) * std::exp(-t / 0.015);
      });
    }
  }
  LowPass(buffer, 5000.0, true);
  return buffer;
}

Buffer DoorBurst() {
  Buffer buffer = Silence(44100, 0.5);
  Add(buffer, 0.0, 0.5, false, [](double t) { return 0.6 * Bell(t, Midi(88), 3.5, 0.12); });
  Add(buffer, 0.05, 0.45, false, [](double t) { return 0.5 * Bell(t, Midi(95), 3.5, 0.1); });
  Noise noise(0xd00du);
  float previous = 0.0f;
  Add(buffer, 0.0, 0.15, false, [&](double t) {
    const float n = noise.Next();
    const double airy = n - previous;  // a difference keeps only the hiss
    previous = n;
    return 0.25 * airy * std::exp(-t / 0.035);
  });
  return buffer;
}

Buffer ObstacleHit() {
  Buffer buffer = Silence(44100, 0.45);
  Add(buffer, 0.0, 0.45, false, [](double t) { return std::tanh(2.5 * Drop(t, 55.0, 190.0, 0.05, 0.13)); });
  Noise noise(0xb0a7u);
  Buffer crunch = Silence(44100, 0.2);
  Add(crunch, 0.0, 0.2, false, [&noise](double t) { return noise.Next() * std::exp(-t / 0.05); });
  LowPass(crunch, 900.0, false);
  for (size_t i = 0; i < crunch.samples.size(); ++i) buffer.samples[i] += 1.6f * crunch.samples[i];
  return buffer;
}

Buffer FinishWall() {
  Buffer buffer = Silence(44100, 1.4);
  Add(buffer, 0.0, 1.0, false, [](double t) { return 0.7 * Drop(t, 40.0, 110.0, 0.08, 0.35); });
  // Glass: short high pings scattered over the first moments.
  Noise noise(0xf1a1u);
  for (int i = 0; i < 14; ++i) {
    const double start = 0.3 * (noise.Next() * 0.5 + 0.5) * (noise.Next() * 0.5 + 0.5);
    const double f = 2200.0 + 2600.0 * (noise.Next() * 0.5 + 0.5);
    Add(buffer, start, 0.25, false, [f](double t) { return 0.12 * Bell(t, f, 1.41, 0.05); });
  }
  // Then the way opens: a bright major arpeggio.
  const int rise[] = {69, 73, 76, 81};
  for (int i = 0; i < 4; ++i) {
    const double f = Midi(rise[i]);
    Add(buffer, 0.12 + 0.09 * i, 1.2, false, [f](double t) { return 0.3 * Bell(t, f, 2.0, 0.35); });
  }
  return buffer;
}

Buffer ButtonClick() {
  Buffer buffer = Silence(44100, 0.08);
  Add(buffer, 0.0, 0.08, false, [](double t) {
    return std::sin(kTau * 1800.0 * t) * std::exp(-t / 0.01) + 0.5 * std::sin(kTau * 900.0 * t) * std::exp(-t / 0.02);
  });
  return buffer;
}

engine::AudioClipPtr ToClip(const std::string& name, const Buffer& buffer, float peak, bool fadeEdges) {
  float loudest = 0.0f;
  for (float s : buffer.samples) loudest = std::max(loudest, std::fabs(s));
  const float scale = loudest > 0.0f ? peak / loudest : 0.0f;
  std::vector<int16_t> samples;
  samples.reserve(buffer.samples.size());
  const size_t count = buffer.samples.size();
  // A sound that starts or stops away from zero clicks; a loop has no edges to fade.
  const size_t fadeIn = fadeEdges ? static_cast<size_t>(0.002 * buffer.rate) : 0;
  const size_t fadeOut = fadeEdges ? static_cast<size_t>(0.01 * buffer.rate) : 0;
  for (size_t i = 0; i < count; ++i) {
    float gain = scale;
    if (i < fadeIn) gain *= static_cast<float>(i) / fadeIn;
    if (i + fadeOut >= count && fadeOut > 0) gain *= static_cast<float>(count - 1 - i) / fadeOut;
    samples.push_back(static_cast<int16_t>(std::lround(std::clamp(buffer.samples[i] * gain, -1.0f, 1.0f) * 32767.0f)));
  }
  return std::make_shared<engine::AudioClip>(name, 1, buffer.rate, std::move(samples));
}

Piece Music() {
  const std::string theme = game::SoundManager::MainMusic;
  return {game::ResourceSoundLoader::MusicFolder + theme, ToClip(theme, MainTheme(), 0.6f, false)};
}

std::vector<Piece> Effects() {
  using game::GameSounds;
  const std::string sounds = game::ResourceSoundLoader::SoundFolder;
  return {
      {sounds + GameSounds::DoorBurst, ToClip(GameSounds::DoorBurst, DoorBurst(), 0.7f, true)},
      {sounds + GameSounds::ObstacleHit, ToClip(GameSounds::ObstacleHit, ObstacleHit(), 0.8f, true)},
      {sounds + GameSounds::FinishWall, ToClip(GameSounds::FinishWall, FinishWall(), 0.8f, true)},
      {sounds + GameSounds::ButtonClick, ToClip(GameSounds::ButtonClick, ButtonClick(), 0.45f, true)},
  };
}

std::vector<Piece> AllPieces() {
  std::vector<Piece> pieces{Music()};
  for (Piece& effect : Effects()) pieces.push_back(std::move(effect));
  return pieces;
}

}  // namespace synth
