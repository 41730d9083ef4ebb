/*
 * Sends each track to the speaker kept for its element's priority, creating that speaker on first
 * use.
 */
#include "src/audio/audio_music_system.h"

#include "engine/core/scene_object.h"
#include "src/audio/audio_element.h"

namespace game {

AudioSpeaker* AudioMusicSystem::Play(AudioElement& element, bool withFadeIn, bool loop) {
  auto& speaker = _musicSpeakers[element.priority()];
  if (speaker == nullptr) speaker = std::make_unique<AudioSpeaker>(gameObject(), _musicMixerGroup, element.priority());
  // Set before the clip arrives, so a repeat request during the load already finds this track
  // current.
  _currentMusicId = element.Id;
  AudioSpeaker* chosen = speaker.get();
  element.GetAudioClip([chosen, withFadeIn, loop](engine::AudioClipPtr clip) { chosen->Play(clip, withFadeIn, loop); });
  return chosen;
}

}  // namespace game
