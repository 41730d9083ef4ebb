#pragma once
// The one entry point for audio: plays music and effects by name, loads their clips on first
// use and keeps them, and owns the mute switch and the two channel volumes, which live in the
// mixer's "MusicVolume" and "SFXVolume" (decibels) and in the preference store. Survives scene
// loads.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "src/audio/audio_element.h"
#include "src/audio/i_sound_loader.h"
#include "src/audio/priority.h"
#include "src/audio/sound_type.h"
#include "src/core/singleton.h"

namespace game {

class AudioMusicSystem;
class AudioSFXSystem;
class AudioSpeaker;

class SoundManager : public SingletonDontDestroy<SoundManager>, public ISoundLoader {
 public:
  using SoundType = game::SoundType;

  static constexpr const char* MainMusic = "main_music";
  static constexpr const char* MuteVolumeKey = "MUTE_VOLUME";
  // Used when a channel has no stored volume at unmute time.
  static constexpr float DefaultMusicVolume = 0.35f;
  static constexpr float DefaultSoundVolume = 0.5f;
  // Decibels written for silence; anything read below SilenceThresholdDb counts as silence.
  static constexpr float MutedDb = -80.0f;
  static constexpr float SilenceThresholdDb = -50.0f;

  AudioSFXSystem* _audioSfx = nullptr;
  AudioMusicSystem* _audioMusic = nullptr;
  engine::AudioMixerPtr _mixer;

  // "MUTE_VOLUME" holds 1.
  static bool IsMute();
  // Saves both channels' levels, silences them and stores the flag.
  void MuteVolume();
  // Restores the saved levels (the defaults when none were saved) and clears the flag.
  void UnmuteVolume();

  // Linear volume, 0 to 1.
  void SetVolume(SoundType type, float volume, bool saveToPrefs);
  float GetSoundVolume(SoundType type) const;

  // Loops with a fade-in; null when the track already plays (it goes on) or cannot play.
  AudioSpeaker* PlayMusic(const std::string& soundName);
  void PlayMainMusic() { PlayMusic(MainMusic); }
  bool IsMusicPlays(const std::string& soundName) const;
  // Once, without fade. An effect keeps the priority of its first request.
  AudioSpeaker* PlaySound(const std::string& soundName, Priority priority = Priority::Normal);
  AudioSpeaker* Play(AudioElement& element);

  void LoadAudio(const std::string& soundName, SoundType type, AudioClipCallback onSoundLoaded) override;

  // "Music_VOLUME", "Sound_VOLUME".
  static std::string VolumeKey(SoundType type);
  // "MusicVolume", "SFXVolume".
  static const char* MixerParameter(SoundType type);
  static float DefaultVolume(SoundType type);

 private:
  std::map<std::string, std::unique_ptr<AudioElement>> _soundElements;
};

}  // namespace game
