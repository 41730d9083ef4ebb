#pragma once
// One engine audio source on an audio system's object, routed to that system's mixer group.
// The handle that PlaySound and PlayMusic give back: disposing it stops the speaker.
#include <functional>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "src/audio/priority.h"

namespace engine {
class SceneObject;
}

namespace game {

class AudioSpeaker {
 public:
  static constexpr float FadeInSeconds = 1.0f;

  AudioSpeaker(engine::SceneObject& parent, engine::AudioMixerGroupPtr mixerGroup, Priority priority);
  ~AudioSpeaker();
  AudioSpeaker(const AudioSpeaker&) = delete;
  AudioSpeaker& operator=(const AudioSpeaker&) = delete;

  // A running fade stops where it is; a fade-in starts from silence.
  void Play(const engine::AudioClipPtr& clip, bool withFadeIn, bool loop);
  // Stops and resets the speaker: full volume, no loop, no clip.
  void Dispose();

  bool IsBusy() const;
  const Priority priority;
  // Null once the object carrying it is gone.
  engine::AudioSource* source() const { return _source.Get(); }

 private:
  void CancelTween();

  engine::Handle<engine::AudioSource> _source;
  std::function<void()> _cancelTweening;
};

}  // namespace game
