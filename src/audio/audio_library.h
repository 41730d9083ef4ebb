#pragma once
// The music elements of the run, by track name.
#include <map>
#include <memory>
#include <string>

#include "src/audio/audio_element.h"

namespace game {

class AudioLibrary {
 public:
  // The element of track `id`, made on first request with High priority and `loader`.
  static AudioElement& GetMusicElement(const std::string& id, ISoundLoader& loader);
  static bool HasMusicElement(const std::string& id) { return _musics.count(id) != 0; }
  // Drops the elements that load through `loader`, which is going away.
  static void Forget(const ISoundLoader& loader);

 private:
  static inline std::map<std::string, std::unique_ptr<AudioElement>> _musics;
};

}  // namespace game
