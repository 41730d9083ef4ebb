#pragma once
// What audio sources tell the device. Sources keep their own clock (in unscaled time), so
// whether a source is playing never depends on the device; the device only makes the sound.
// The SDL front end implements this; headless runs use NullAudioOutput.
#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // A new voice of `clip` from `startSeconds`; `gain` already includes mute and the mixer chain.
  virtual void Start(uint64_t voice, const AudioClipPtr& clip, float startSeconds, bool loop, float gain,
                     float pitch) = 0;
  virtual void Stop(uint64_t voice) = 0;
  virtual void SetPaused(uint64_t voice, bool paused) = 0;
  virtual void SetGain(uint64_t voice, float gain) = 0;

  // The output chosen at start-up; a null one until something is installed.
  static AudioOutput& Current();
  static void Install(AudioOutput* output);
};

// Plays nothing; counts what it was asked, for tests.
class NullAudioOutput : public AudioOutput {
 public:
  void Start(uint64_t, const AudioClipPtr&, float, bool, float, float) override { ++starts; ++active; }
  void Stop(uint64_t) override {
    ++stops;
    if (active > 0) --active;
  }
  void SetPaused(uint64_t, bool) override {}
  void SetGain(uint64_t, float gain) override { lastGain = gain; }

  int starts = 0;
  int stops = 0;
  int active = 0;
  float lastGain = 1.0f;
};

}  // namespace engine
