#pragma once
// Plays effects on a pool of up to `_maxAudioSources` speakers: idle ones are reused first, a
// High effect may cut a playing Normal one short, and beyond that a request is refused.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer_group.h"
#include "src/audio/audio_speaker.h"
#include "src/audio/i_audio_system.h"
#include "src/core/component_ext.h"

namespace game {

class AudioSFXSystem : public ComponentExt, public IAudioSystem {
 public:
  int _maxAudioSources = 12;
  engine::AudioMixerGroupPtr _audioMixerGroup;

  AudioSpeaker* Play(AudioElement& element, bool withFadeIn, bool loop) override;
  // Effects have no current track; nothing asks for one.
  std::string GetPlayingTrack() const override;

  const std::vector<std::unique_ptr<AudioSpeaker>>& speakers() const { return _speakers; }

 private:
  AudioSpeaker* GetSpeaker(Priority priority);

  std::vector<std::unique_ptr<AudioSpeaker>> _speakers;
};

}  // namespace game
