/*
 * Runs the playback clock of a source and tells the current output what to sound. Play and SetTime
 * go through Restart, which ends the old voice and starts a new one at time_. Update then sends
 * gain changes and advances the clock, wrapping or stopping at the clip's end.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_output.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"

namespace engine {
namespace {
// Starts at 1 because voice() returns 0 for a stopped source.
uint64_t g_nextVoice = 1;
}

void AudioSource::SetVolume(float volume) { volume_ = math::Clamp01(volume); }
void AudioSource::SetPitch(float pitch) { pitch_ = std::clamp(pitch, 0.0f, 3.0f); }

float AudioSource::effectiveGain() const {
  if (mute) return 0.0f;
  float group = outputAudioMixerGroup ? outputAudioMixerGroup->linearVolume() : 1.0f;
  return volume_ * group;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  time_ = 0.0f;
  Restart();
}

// Starts from time_ as it stands: Play zeroes it first, SetTime sets it to the target. Without a
// clip the source just ends up stopped.
void AudioSource::Restart() {
  if (playing_) AudioOutput::Current().Stop(voice_);
  playing_ = false;
  paused_ = false;
  if (!clip) return;
  playing_ = true;
  voice_ = g_nextVoice++;
  startFrame_ = Time::frameCount();
  sentGain_ = effectiveGain();
  AudioOutput::Current().Start(voice_, clip, time_, loop, sentGain_, pitch_);
}

void AudioSource::Stop() {
  if (playing_) AudioOutput::Current().Stop(voice_);
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  AudioOutput::Current().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
  if (!playing_ || !paused_) return;
  paused_ = false;
  AudioOutput::Current().SetPaused(voice_, false);
}

void AudioSource::SetTime(float seconds) {
  float length = clip ? clip->length() : 0.0f;
  time_ = std::clamp(seconds, 0.0f, length);
  if (playing_) {
    // Restart clears paused_, so the pause has to be remembered and then applied to the new voice.
    bool wasPaused = paused_;
    Restart();
    if (wasPaused) Pause();
  }
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  if (!playing_) return;
  float gain = effectiveGain();
  // Comes before the pause check below, so a paused voice also gets gain changes.
  if (gain != sentGain_) {
    sentGain_ = gain;
    AudioOutput::Current().SetGain(voice_, gain);
  }
  // The frame that started the sound does not count towards it.
  if (paused_ || startFrame_ == Time::frameCount()) return;
  // If the clip was taken away during play, the length is 0 and the source stops below.
  float length = clip ? clip->length() : 0.0f;
  time_ += Time::unscaledDeltaTime() * pitch_;
  if (time_ < length) return;
  if (loop && length > 0.0f) {
    // fmod keeps the overshoot: in a 2 s clip, 2.25 wraps to 0.25, and a step longer than the
    // whole clip still lands inside it.
    time_ = std::fmod(time_, length);
  } else {
    Stop();
  }
}

}  // namespace engine
