#pragma once
// Plays the audio sources' voices through SDL_mixer, one mixer channel per voice. Short clips are
// converted to the device's format once and kept while the clip lives; a clip that can read its
// file again gives up its own samples meanwhile. A long clip from a file (music) plays from the
// file through the mixer's one music stream while that is free. Without an audio device
// the game plays silently: one warning, never a failure.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_output.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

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

  // The window went to the background and back: everything holds, then what the game had not
  // paused itself plays on.
  void PauseAll();
  void ResumeAll();

  // Bytes held for clips converted to the device's format, and for voices still sounding.
  size_t convertedBytes() const;

 private:
  using Samples = std::shared_ptr<const std::vector<uint8_t>>;
  struct Converted {
    std::weak_ptr<const AudioClip> clip;
    Samples bytes;
  };
  struct Voice {
    int channel = -1;
    std::unique_ptr<Mix_Chunk> chunk;  // points into `samples`
    Samples samples;                   // outlives its clip's entry while the mixer may read it
    bool paused = false;
  };
  struct Stream {
    uint64_t voice = 0;
    Mix_Music* music = nullptr;
    bool paused = false;
  };
  const Converted* ConvertedFor(const AudioClipPtr& clip);
  // Whether the voice went to the music stream.
  bool StartStream(uint64_t voice, const AudioClipPtr& clip, float startSeconds, bool loop, float gain);
  bool streamBusy();
  void EndStream();
  Voice* Find(uint64_t voice);

  bool open_ = false;
  bool backgrounded_ = false;
  int frequency_ = 0, channels_ = 0;
  uint16_t format_ = 0;
  std::unordered_map<const AudioClip*, Converted> clips_;
  std::map<uint64_t, Voice> voices_;
  std::vector<uint64_t> channelVoice_;  // which voice each mixer channel plays last
  Stream stream_;
};

}  // namespace engine
