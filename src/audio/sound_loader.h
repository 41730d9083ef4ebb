#pragma once
// Turns a track or effect name into a clip inside a frame-stepped routine. The base finds
// nothing: it calls back with no clip.
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "src/audio/i_sound_loader.h"

namespace game {

class SoundLoader {
 public:
  virtual ~SoundLoader() = default;
  // The routines never touch the loader, so it may go before they end.
  virtual engine::Routine LoadMusic(std::string musicName, AudioClipCallback onCompleted);
  virtual engine::Routine LoadSound(std::string soundName, AudioClipCallback onCompleted);
  virtual std::vector<std::string> GetPreloadSounds() const { return {}; }
};

}  // namespace game
