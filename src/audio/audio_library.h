#pragma once
// The music elements of the run, by track name. They load through the sound manager that made
// them; one that outlived its manager (an engine reset) is made afresh for the next one.
#include <map>
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "src/audio/audio_element.h"

namespace game {

class SoundManager;

class AudioLibrary {
 public:
  // The element of track `id`, made on first request with High priority, loading through `manager`.
  static AudioElement& GetMusicElement(const std::string& id, SoundManager& manager);
  // An element `manager` would get back as it is.
  static bool HasMusicElement(const std::string& id, SoundManager& manager);

 private:
  struct Entry {
    engine::Handle<SoundManager> owner;
    std::unique_ptr<AudioElement> element;
  };
  static inline std::map<std::string, Entry> _musics;
};

}  // namespace game
