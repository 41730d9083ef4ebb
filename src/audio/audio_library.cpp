/*
 * Caches music elements in one static map. An entry counts only while its owner handle still
 * resolves to the asking manager; otherwise it is rebuilt in place.
 */
#include "src/audio/audio_library.h"

#include "src/audio/sound_manager.h"

namespace game {

AudioElement& AudioLibrary::GetMusicElement(const std::string& id, SoundManager& manager) {
  Entry& entry = _musics[id];
  if (entry.element == nullptr || entry.owner.Get() != &manager) {
    entry.owner = engine::Handle<SoundManager>(&manager);
    entry.element = std::make_unique<AudioElement>(id, Priority::High, SoundType::Music, manager);
  }
  return *entry.element;
}

// Looks up with find because operator[] would insert an empty entry.
bool AudioLibrary::HasMusicElement(const std::string& id, SoundManager& manager) {
  auto it = _musics.find(id);
  return it != _musics.end() && it->second.element != nullptr && it->second.owner.Get() == &manager;
}

}  // namespace game
