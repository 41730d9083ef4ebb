#pragma once
// Plays one clip at a time through an output group. Playback position advances in unscaled
// time (times pitch), so slow motion does not stretch sounds; a non-looping source stops by
// itself at the clip's end, a looping one wraps. Disabling the component stops it.
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  AudioMixerGroupPtr outputAudioMixerGroup;

  float volume() const { return volume_; }
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);

  // Restarts from the beginning. Refused with a warning while the component is inactive.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return playing_ && paused_; }
  // Seconds into the clip.
  float time() const { return time_; }
  void SetTime(float seconds);

  // volume × group chain, 0 when muted: what the device should hear.
  float effectiveGain() const;
  // The device voice of the current play, 0 when stopped.
  uint64_t voice() const { return playing_ ? voice_ : 0; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Restart();

  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float time_ = 0.0f;
  float sentGain_ = -1.0f;
  bool playing_ = false;
  bool paused_ = false;
  long startFrame_ = -1;
  uint64_t voice_ = 0;
};

}  // namespace engine
