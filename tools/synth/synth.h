#pragma once
// The game's music and effects, synthesised from code: every sound file of the game comes from
// here, built at compile time, so no recorded audio is shipped. Deterministic: the same build
// writes the same samples.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace synth {

// Mono samples in [-1, 1] before they are scaled and turned into 16-bit clips.
struct Buffer {
  int rate = 44100;
  std::vector<float> samples;
  float seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(rate); }
};

// A calm looping theme: 16 bars that end where they begin, with their tails wrapped around
// to the start so the loop has no seam.
Buffer MainTheme();
Buffer DoorBurst();
Buffer ObstacleHit();
Buffer FinishWall();
Buffer ButtonClick();

// The buffer scaled so its loudest sample is at `peak`; `fadeEdges` softens its first and last
// milliseconds (not for a loop).
engine::AudioClipPtr ToClip(const std::string& name, const Buffer& buffer, float peak, bool fadeEdges);

struct Piece {
  std::string resourcePath;  // "Audio/Sounds/door_burst"
  engine::AudioClipPtr clip;
};
std::vector<Piece> AllPieces();
// AllPieces in two parts: the music takes about a second and a half to make, the effects a
// hundredth of that (BM_SynthMusic, BM_SynthEffects).
Piece Music();
std::vector<Piece> Effects();

}  // namespace synth
