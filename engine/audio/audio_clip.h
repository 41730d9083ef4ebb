#pragma once
// Decoded sound: interleaved 16-bit samples the front end plays. Clips load by resource path
// from WAV files (RIFF/WAVE, integer PCM 8/16/24/32 bit or 32-bit float) under the resources
// folder: Load("Audio/Sounds/click") reads <root>/Audio/Sounds/click.wav. The root defaults to
// Application::streamingAssetsPath() + "/Resources".
// A loaded clip reads only the file's header; its samples are read on the first data(), so a
// run that never plays a sound (headless) never reads the long music.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioClip {
 public:
  AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Sample frames (one sample per channel each).
  int64_t samples() const { return frames_; }
  // Seconds.
  float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / frequency_ : 0.0f; }
  // The samples, read from the clip's file on first use: empty when that file has since become
  // unreadable (a warning says why).
  const std::vector<int16_t>& data() const;
  // Whether the samples are in memory.
  bool loaded() const { return !data_.empty() || frames_ == 0; }
  // Frees the samples; length and format stay known. A clip from a file reads them again when
  // they are next wanted.
  void UnloadAudioData();
  // Whether the samples come from a file, so that unloading them loses nothing.
  bool fromFile() const { return source_ != nullptr; }
  // That file; empty for a clip made in memory.
  std::string file() const { return source_ != nullptr ? source_->file : std::string(); }
  // Exchanges the sound in place, for a clip handed out before its samples were made (the
  // browser makes the long music beside the game). Sources playing it keep their clock.
  void ReplaceSamples(int channels, int frequency, std::vector<int16_t> samples);

  // A clip from the resources folder, a registered one first; nullptr (reason in `error`)
  // when there is none or the file is not a sound we can read.
  static AudioClipPtr Load(std::string_view resourcePath, std::string* error = nullptr);
  static AudioClipPtr Parse(std::string_view bytes, std::string name, std::string* error = nullptr);
  // 16-bit PCM WAV bytes of this clip (tools and tests write sounds with it).
  std::string EncodeWav() const;

  // In-memory clips under a resource path, found by Load before any file (tests, tools).
  static void Register(std::string resourcePath, AudioClipPtr clip);
  static void ClearRegistered();

  static void SetResourcesRoot(std::string root);
  // The explicit root if one was set, else streamingAssetsPath() + "/Resources".
  static std::string resourcesRoot();

 private:
  // Where a loaded clip's samples lie in its file.
  struct FileSamples {
    std::string file;
    uint64_t offset = 0;
    uint64_t bytes = 0;
    uint16_t format = 0;
    uint16_t bits = 0;
    uint16_t blockAlign = 0;
  };
  void ReadSamples() const;

  std::string name_;
  int channels_;
  int frequency_;
  int64_t frames_;
  mutable std::vector<int16_t> data_;
  mutable std::shared_ptr<const FileSamples> source_;
};

}  // namespace engine
