/*
 * Fetches a named clip through the loader on first use and answers later requests from the held
 * copy.
 */
#include "src/audio/audio_element.h"

namespace game {

const char* SoundTypeName(SoundType type) {
  switch (type) {
    case SoundType::Music:
      return "Music";
    case SoundType::Sound:
      return "Sound";
  }
  return "Unknown";
}

void AudioElement::GetAudioClip(const AudioClipCallback& onLoaded) {
  if (_clip != nullptr) {
    if (onLoaded) onLoaded(_clip);
    return;
  }
  if (_isLoading) return;
  _isLoading = true;
  _loader->LoadAudio(Id, _soundType, [this, onLoaded](engine::AudioClipPtr clip) {
    if (clip == nullptr) return;
    // Stored before the callback runs, so a callback that asks again is served at once.
    _clip = std::move(clip);
    if (onLoaded) onLoaded(_clip);
    _isLoading = false;
  });
}

// With no load in flight, the next GetAudioClip asks the loader again.
void AudioElement::Dispose() {
  if (_clip != nullptr) _clip->UnloadAudioData();
  _clip.reset();
}

}  // namespace game
