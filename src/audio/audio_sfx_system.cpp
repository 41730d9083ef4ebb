/*
 * Plays effects by choosing a speaker first and then handing it the clip, at once or when its load
 * ends. Speakers are never removed from the pool, so the pointers given out and captured last as
 * long as this system does.
 */
#include "src/audio/audio_sfx_system.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "src/audio/audio_element.h"

namespace game {

AudioSpeaker* AudioSFXSystem::Play(AudioElement& element, bool withFadeIn, bool loop) {
  AudioSpeaker* speaker = GetSpeaker(element.priority());
  if (speaker == nullptr) {
    engine::Log::Warning("Cant play sound: All speakers is busy");
    return nullptr;
  }
  element.GetAudioClip([speaker, withFadeIn, loop](engine::AudioClipPtr clip) { speaker->Play(clip, withFadeIn, loop); });
  return speaker;
}

std::string AudioSFXSystem::GetPlayingTrack() const { throw std::logic_error("AudioSFXSystem has no playing track"); }

AudioSpeaker* AudioSFXSystem::GetSpeaker(Priority priority) {
  AudioSpeaker* interruptible = nullptr;
  for (const auto& speaker : _speakers) {
    if (!speaker->IsBusy()) {
      speaker->Dispose();
      return speaker.get();
    }
    if (interruptible == nullptr && speaker->priority == Priority::Normal) interruptible = speaker.get();
  }
  // Tried before the pool grows: with three speakers, all busy, a High request takes the first
  // Normal one rather than adding a fourth.
  if (priority == Priority::High && interruptible != nullptr) {
    interruptible->Dispose();
    return interruptible;
  }
  // With the default limit of 12, a twelfth speaker can still be made but a thirteenth is refused.
  if (static_cast<int>(_speakers.size()) >= _maxAudioSources) {
    engine::Log::Warning("Speakers limit reached.");
    return nullptr;
  }
  _speakers.push_back(std::make_unique<AudioSpeaker>(gameObject(), _audioMixerGroup, Priority::Normal));
  _speakers.back()->Dispose();
  return _speakers.back().get();
}

}  // namespace game
