#pragma once
// Plays the audio sources' voices through the browser's OpenAL (Emscripten's, over Web Audio):
// one OpenAL source per voice, one buffer per clip kept while the clip lives. The device opens
// on Open(), which the backend calls on the page's first touch or click: a browser lets sound
// start only from one. Voices started before that are silent, which is what a player expects.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/audio/audio_output.h"

namespace engine {

class OpenAlAudioOutput final : public AudioOutput {
 public:
  OpenAlAudioOutput() = default;
  ~OpenAlAudioOutput() override;
  OpenAlAudioOutput(const OpenAlAudioOutput&) = delete;
  OpenAlAudioOutput& operator=(const OpenAlAudioOutput&) = delete;

  // Opens the device once; a page without audio plays silently after one warning.
  void Open();
  bool open() const { return context_ != nullptr; }

  void Start(uint64_t voice, const AudioClipPtr& clip, float startSeconds, bool loop, float gain,
             float pitch) override;
  void Stop(uint64_t voice) override;
  void SetPaused(uint64_t voice, bool paused) override;
  void SetGain(uint64_t voice, float gain) override;

  // `clip`'s samples were exchanged (AudioClip::ReplaceSamples): its voices go on with the new
  // ones from where they were.
  void Refresh(const AudioClip& clip);

  // The page went to the background and back: everything holds, then what the game had not
  // paused itself plays on.
  void PauseAll();
  void ResumeAll();

 private:
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned id = 0;
  };
  struct Voice {
    unsigned source = 0;
    const AudioClip* clip = nullptr;
    bool paused = false;
  };
  unsigned BufferFor(const AudioClipPtr& clip);
  // Frees the sources of voices that ended by themselves.
  void ForgetEnded();

  void* device_ = nullptr;
  void* context_ = nullptr;
  bool tried_ = false;
  bool backgrounded_ = false;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  std::map<uint64_t, Voice> voices_;
};

}  // namespace engine
