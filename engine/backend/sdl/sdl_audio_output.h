#pragma once
// Plays the audio sources' voices through SDL_mixer, one mixer channel per voice. Clips are
// converted to the device's format once and kept while the clip lives. Without an audio device
// the game plays silently: one warning, never a failure.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_output.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioOutput final : public AudioOutput {
 public:
  SdlAudioOutput();
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  bool open() const { return open_; }
  // Whether `voice` still sounds (paused counts); false once it ended or was stopped.
  bool sounding(uint64_t voice);

  void Start(uint64_t voice, const AudioClipPtr& clip, float startSeconds, bool loop, float gain,
             float pitch) override;
  void Stop(uint64_t voice) override;
  void SetPaused(uint64_t voice, bool paused) override;
  void SetGain(uint64_t voice, float gain) override;

  // Bytes held for clips converted to the device's format.
  size_t convertedBytes() const;

  // The window went to the background and back: everything holds, then what the game had not
  // paused itself plays on.
  void PauseAll();
  void ResumeAll();

 private:
  struct Converted {
    std::weak_ptr<const AudioClip> clip;
    std::vector<uint8_t> bytes;
  };
  struct Voice {
    int channel = -1;
    std::unique_ptr<Mix_Chunk> chunk;  // points into a Converted buffer
    bool paused = false;
  };
  const Converted* ConvertedFor(const AudioClipPtr& clip);
  Voice* Find(uint64_t voice);

  bool open_ = false;
  bool backgrounded_ = false;
  int frequency_ = 0, channels_ = 0;
  uint16_t format_ = 0;
  std::unordered_map<const AudioClip*, Converted> clips_;
  std::map<uint64_t, Voice> voices_;
  std::vector<uint64_t> channelVoice_;  // which voice each mixer channel plays last
};

}  // namespace engine
