#pragma once
// A mixer: named groups under a master group and exposed parameters in decibels that scripts
// set and read (SetFloat/GetFloat). Groups hold no reference that keeps the mixer alive; a
// group of a destroyed mixer goes silent.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_mixer_group.h"

namespace engine {

class AudioMixer {
 public:
  explicit AudioMixer(std::string name);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  const std::string& name() const { return name_; }
  const AudioMixerGroupPtr& master() const { return master_; }

  // A new group under `parent` (the master when empty), optionally driven by an exposed
  // parameter, which is created at `initialDb` unless it exists.
  AudioMixerGroupPtr CreateGroup(std::string name, AudioMixerGroupPtr parent = nullptr,
                                 std::string volumeParameter = {}, float initialDb = 0.0f);
  AudioMixerGroupPtr FindGroup(std::string_view name) const;

  // Declares a parameter scripts may set; keeps an existing value.
  void ExposeParameter(std::string name, float initialDb = 0.0f);
  // False (and nothing changes) for a name that is not exposed.
  bool SetFloat(std::string_view name, float db);
  bool GetFloat(std::string_view name, float& db) const;
  // Back to the authored value.
  bool ClearFloat(std::string_view name);

 private:
  friend class AudioMixerGroup;
  // Where the parameter's value lives, or nullptr when it is not exposed. Parameters are never
  // removed, so the place stays good while the mixer lives.
  const float* FindValue(std::string_view name) const;

  struct Parameter {
    float authored;
    float value;
  };
  std::string name_;
  AudioMixerGroupPtr master_;
  std::vector<AudioMixerGroupPtr> groups_;
  std::map<std::string, Parameter, std::less<>> parameters_;
};

using AudioMixerPtr = std::shared_ptr<AudioMixer>;

}  // namespace engine
