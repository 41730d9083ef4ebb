#pragma once
// Finds clips by resource path: music under "Audio/Musics/", effects under "Audio/Sounds/".
// A missing clip is logged as an error and never called back.
#include "src/audio/sound_loader.h"

namespace game {

class ResourceSoundLoader : public SoundLoader {
 public:
  static constexpr const char* MusicFolder = "Audio/Musics/";
  static constexpr const char* SoundFolder = "Audio/Sounds/";

  engine::Routine LoadMusic(std::string musicName, AudioClipCallback onCompleted) override;
  engine::Routine LoadSound(std::string soundName, AudioClipCallback onCompleted) override;
};

}  // namespace game
