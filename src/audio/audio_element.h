#pragma once
// One named track or effect: its clip once loaded, and who loads it. Kept for the whole run.
#include <string>

#include "engine/audio/audio_clip.h"
#include "src/audio/i_sound_loader.h"
#include "src/audio/priority.h"
#include "src/audio/sound_type.h"

namespace game {

class AudioElement {
 public:
  AudioElement(std::string id, Priority priority, SoundType soundType, ISoundLoader& loader)
      : Id(std::move(id)), _priority(priority), _soundType(soundType), _loader(&loader) {}
  AudioElement(const AudioElement&) = delete;
  AudioElement& operator=(const AudioElement&) = delete;

  const std::string Id;
  Priority priority() const { return _priority; }
  SoundType soundType() const { return _soundType; }
  bool IsLoaded() const { return _clip != nullptr; }
  // A load was asked for and nothing came back yet; a clip that was never found stays so.
  bool isLoading() const { return _isLoading; }

  // Delivers the clip at once when it is held. While a load is in flight the request is
  // dropped: a clip the loader cannot find is reported once and never asked for again.
  void GetAudioClip(const AudioClipCallback& onLoaded);
  // Frees the clip's samples and forgets it.
  void Dispose();

 private:
  Priority _priority;
  SoundType _soundType;
  engine::AudioClipPtr _clip;
  ISoundLoader* _loader;
  bool _isLoading = false;
};

}  // namespace game
