#include "src/audio/audio_library.h"

namespace game {

AudioElement& AudioLibrary::GetMusicElement(const std::string& id, ISoundLoader& loader) {
  auto& element = _musics[id];
  if (element == nullptr) element = std::make_unique<AudioElement>(id, Priority::High, SoundType::Music, loader);
  return *element;
}

void AudioLibrary::Forget(const ISoundLoader& loader) {
  for (auto it = _musics.begin(); it != _musics.end();) {
    if (it->second->loader() == &loader) {
      it = _musics.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace game
