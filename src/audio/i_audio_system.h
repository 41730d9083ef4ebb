#pragma once
// A player of audio elements that owns its speakers.
#include <string>

namespace game {

class AudioElement;
class AudioSpeaker;

class IAudioSystem {
 public:
  virtual ~IAudioSystem() = default;
  // The speaker that will play `element`, or null when none could be had.
  virtual AudioSpeaker* Play(AudioElement& element, bool withFadeIn, bool loop) = 0;
  virtual std::string GetPlayingTrack() const = 0;
};

}  // namespace game
