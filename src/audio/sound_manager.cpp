/*
 * Turns requests by name into elements, passes them to the music or effect player, and serves as
 * the loader those elements call back for their clips. Volumes are linear in the interface and the
 * preference store but decibels in the mixer, so SetVolume and GetSoundVolume convert between
 * them. Muting and unmuting move levels between mixer and store.
 */
#include "src/audio/sound_manager.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/preference_store.h"
#include "src/audio/audio_library.h"
#include "src/audio/audio_music_system.h"
#include "src/audio/audio_sfx_system.h"
#include "src/audio/resource_sound_loader.h"

namespace game {

namespace {
constexpr SoundType kChannels[] = {SoundType::Music, SoundType::Sound};
}

std::string SoundManager::VolumeKey(SoundType type) { return std::string(SoundTypeName(type)) + "_VOLUME"; }

const char* SoundManager::MixerParameter(SoundType type) {
  return type == SoundType::Music ? "MusicVolume" : "SFXVolume";
}

float SoundManager::DefaultVolume(SoundType type) {
  return type == SoundType::Music ? DefaultMusicVolume : DefaultSoundVolume;
}

bool SoundManager::IsMute() {
  // A missing key counts as not muted.
  return engine::PreferenceStore::HasKey(MuteVolumeKey) && engine::PreferenceStore::GetInt(MuteVolumeKey) == 1;
}

void SoundManager::MuteVolume() {
  const bool alreadyMuted = IsMute();
  for (SoundType type : kChannels) {
    // Read before the mixer is silenced, since the level to save comes from the mixer itself.
    const float volume = GetSoundVolume(type);
    if (_mixer != nullptr) _mixer->SetFloat(MixerParameter(type), MutedDb);
    // Muting twice must not save the silence over the levels the first mute saved.
    if (alreadyMuted && volume == 0.0f && engine::PreferenceStore::HasKey(VolumeKey(type))) continue;
    // Reached on a second mute too if the channel was made audible in between, so that newer level
    // is saved.
    engine::PreferenceStore::SetFloat(VolumeKey(type), volume);
  }
  engine::PreferenceStore::SetInt(MuteVolumeKey, 1);
}

void SoundManager::UnmuteVolume() {
  for (SoundType type : kChannels) {
    const std::string key = VolumeKey(type);
    float volume = DefaultVolume(type);
    if (engine::PreferenceStore::HasKey(key)) {
      volume = engine::PreferenceStore::GetFloat(key, volume);
    } else {
      engine::PreferenceStore::SetFloat(key, volume);
    }
    // Not saved again, because the store already holds this value.
    SetVolume(type, volume, false);
  }
  engine::PreferenceStore::SetInt(MuteVolumeKey, 0);
}

// Converts linear to decibels: 1 gives 0 dB, 0.5 about -6 dB, and 0 or less gives MutedDb.
void SoundManager::SetVolume(SoundType type, float volume, bool saveToPrefs) {
  // Not only exactly 0: a negative level has no logarithm.
  const float db = volume > 0.0f ? 20.0f * std::log10(volume) : MutedDb;
  if (_mixer != nullptr) _mixer->SetFloat(MixerParameter(type), db);
  if (saveToPrefs) engine::PreferenceStore::SetFloat(VolumeKey(type), volume);
}

float SoundManager::GetSoundVolume(SoundType type) const {
  float db = MutedDb;
  if (_mixer == nullptr || !_mixer->GetFloat(MixerParameter(type), db)) return 0.0f;
  return db < SilenceThresholdDb ? 0.0f : std::pow(10.0f, db / 20.0f);
}

AudioSpeaker* SoundManager::PlayMusic(const std::string& soundName) {
  if (IsMusicPlays(soundName)) return nullptr;
  return Play(AudioLibrary::GetMusicElement(soundName, *this));
}

bool SoundManager::IsMusicPlays(const std::string& soundName) const {
  return _audioMusic != nullptr && _audioMusic->GetPlayingTrack() == soundName;
}

AudioSpeaker* SoundManager::PlaySound(const std::string& soundName, Priority priority) {
  // operator[] adds a null entry for a new name, which the next line fills. A later call finds the
  // element and ignores its `priority` argument.
  auto& element = _soundElements[soundName];
  if (element == nullptr) element = std::make_unique<AudioElement>(soundName, priority, SoundType::Sound, *this);
  return Play(*element);
}

AudioSpeaker* SoundManager::Play(AudioElement& element) {
  switch (element.soundType()) {
    case SoundType::Sound:
      return _audioSfx != nullptr ? _audioSfx->Play(element, false, false) : nullptr;
    case SoundType::Music:
      return _audioMusic != nullptr ? _audioMusic->Play(element, true, true) : nullptr;
  }
  throw std::invalid_argument("Unsupported SoundType");
}

// The loader is a local that dies on return while its routine may still run, so the routines must
// not refer to it.
void SoundManager::LoadAudio(const std::string& soundName, SoundType type, AudioClipCallback onSoundLoaded) {
  ResourceSoundLoader loader;
  switch (type) {
    case SoundType::Sound:
      StartRoutine(loader.LoadSound(soundName, std::move(onSoundLoaded)));
      break;
    case SoundType::Music:
      StartRoutine(loader.LoadMusic(soundName, std::move(onSoundLoaded)));
      break;
  }
}

}  // namespace game
