/*
 * Computes group gains and keeps the exposed parameters that can drive them. A group asks its
 * mixer for the parameter's address, remembers it, and multiplies its own gain by its parent's up
 * to the master. SetFloat writes to that same address, so a change is heard at the next
 * linearVolume call without any notification.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/audio/decibels.h"

namespace engine {

float AudioMixerGroup::levelDb() const {
  if (mixer_ == nullptr || volumeParameter.empty()) return volumeDb;
  if (boundValue_ == nullptr || boundName_ != volumeParameter) {
    boundValue_ = mixer_->FindValue(volumeParameter);
    boundName_ = volumeParameter;
  }
  return boundValue_ != nullptr ? *boundValue_ : volumeDb;
}

float AudioMixerGroup::linearVolume() const {
  if (mixer_ == nullptr) return 0.0f;
  // Every playing source asks every frame and the level seldom moves: skip the pow then.
  const float db = levelDb();
  if (!(db == gainOfDb_.db)) gainOfDb_ = {db, DecibelsToGain(db)};
  const float gain = gainOfDb_.gain;
  // A group at -20 dB under a master at -20 dB gives 0.1 * 0.1 = 0.01.
  return parent_ ? gain * parent_->linearVolume() : gain;
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
  // The group constructor is private to its friend AudioMixer, so make_shared could not call it.
  master_.reset(new AudioMixerGroup("Master", this, nullptr));
  groups_.push_back(master_);
}

AudioMixer::~AudioMixer() {
  // Groups can outlive the mixer through shared pointers. Clearing mixer_ also keeps levelDb from
  // following boundValue_ into the destroyed map.
  for (auto& g : groups_) g->mixer_ = nullptr;
}

AudioMixerGroupPtr AudioMixer::CreateGroup(std::string name, AudioMixerGroupPtr parent, std::string volumeParameter,
                                           float initialDb) {
  // A parent from another mixer is replaced by this master, so a chain stays within one mixer.
  if (!parent || parent->mixer_ != this) parent = master_;
  AudioMixerGroupPtr group(new AudioMixerGroup(std::move(name), this, std::move(parent)));
  if (!volumeParameter.empty()) {
    ExposeParameter(volumeParameter, initialDb);
    group->volumeParameter = std::move(volumeParameter);
  } else {
    group->volumeDb = initialDb;
  }
  groups_.push_back(group);
  return group;
}

AudioMixerGroupPtr AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& g : groups_) {
    if (g->name() == name) return g;
  }
  return nullptr;
}

void AudioMixer::ExposeParameter(std::string name, float initialDb) {
  // emplace leaves an existing entry alone, both its value and its authored level.
  parameters_.emplace(std::move(name), Parameter{initialDb, initialDb});
}

bool AudioMixer::SetFloat(std::string_view name, float db) {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  it->second.value = db;
  return true;
}

// The address survives later insertions because std::map does not move its elements.
const float* AudioMixer::FindValue(std::string_view name) const {
  auto it = parameters_.find(name);
  return it != parameters_.end() ? &it->second.value : nullptr;
}

bool AudioMixer::GetFloat(std::string_view name, float& db) const {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  db = it->second.value;
  return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  it->second.value = it->second.authored;
  return true;
}

}  // namespace engine
