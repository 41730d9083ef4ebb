#pragma once
// Who turns a track or effect name into a clip. A clip that cannot be found is never delivered.
#include <functional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "src/audio/sound_type.h"

namespace game {

using AudioClipCallback = std::function<void(engine::AudioClipPtr)>;

class ISoundLoader {
 public:
  virtual ~ISoundLoader() = default;
  virtual void LoadAudio(const std::string& soundName, SoundType type, AudioClipCallback onSoundLoaded) = 0;
};

}  // namespace game
