#pragma once
// One channel of a mixer. Its level is a fixed decibel value or, when it is bound to an
// exposed parameter, that parameter's value; its effective gain is the product of the linear
// gains of itself and every group above it up to the mixer's master.
#include <memory>
#include <string>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
 public:
  const std::string& name() const { return name_; }
  AudioMixer* mixer() const { return mixer_; }
  AudioMixerGroup* parent() const { return parent_.get(); }

  // Level when no exposed parameter drives it.
  float volumeDb = 0.0f;
  // The exposed parameter that drives this group's level; empty for none.
  std::string volumeParameter;

  // This group's own level in decibels.
  float levelDb() const;
  // Linear gain of the whole chain, 0 when the mixer is gone.
  float linearVolume() const;

 private:
  friend class AudioMixer;
  AudioMixerGroup(std::string name, AudioMixer* mixer, std::shared_ptr<AudioMixerGroup> parent)
      : name_(std::move(name)), mixer_(mixer), parent_(std::move(parent)) {}

  std::string name_;
  AudioMixer* mixer_;
  std::shared_ptr<AudioMixerGroup> parent_;
  // The last level asked and its gain; a level that is not a number never matches.
  struct GainOfDb {
    float db;
    float gain;
  };
  mutable GainOfDb gainOfDb_{0.0f, 1.0f};
  // The mixer's value of the parameter named `boundName_`, found once: every playing source asks
  // for its level every frame, and parameters are never taken out of a mixer. Looked up again
  // when volumeParameter names another one, and while the parameter is not exposed.
  mutable const float* boundValue_ = nullptr;
  mutable std::string boundName_;
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

}  // namespace engine
