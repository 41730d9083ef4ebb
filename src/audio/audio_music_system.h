#pragma once
// Plays music: one speaker per priority, so a new track replaces the one playing.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_mixer_group.h"
#include "src/audio/audio_speaker.h"
#include "src/audio/i_audio_system.h"
#include "src/core/component_ext.h"

namespace game {

class AudioMusicSystem : public ComponentExt, public IAudioSystem {
 public:
  engine::AudioMixerGroupPtr _musicMixerGroup;

  AudioSpeaker* Play(AudioElement& element, bool withFadeIn, bool loop) override;
  // The track started last; empty before any.
  std::string GetPlayingTrack() const override { return _currentMusicId; }

 private:
  std::map<Priority, std::unique_ptr<AudioSpeaker>> _musicSpeakers;
  std::string _currentMusicId;
};

}  // namespace game
