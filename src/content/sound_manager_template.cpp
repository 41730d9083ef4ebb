/*
 * Assembles the audio objects from the bottom up: a mixer with two groups, a child object per
 * system that receives its group, and last the manager on the root, which is given both systems
 * and the mixer.
 */
#include "src/content/sound_manager_template.h"

#include <memory>

#include "engine/audio/audio_mixer.h"
#include "engine/core/scene_object.h"
#include "src/audio/audio_music_system.h"
#include "src/audio/audio_sfx_system.h"
#include "src/audio/sound_manager.h"

namespace game {

SoundManager* BuildSoundManager(engine::SceneObject& root) {
  auto mixer = std::make_shared<engine::AudioMixer>("MainMixer");
  auto music = mixer->CreateGroup("Music", nullptr, "MusicVolume", SoundManagerTemplate::MusicDb);
  auto sfx = mixer->CreateGroup("SFX", nullptr, "SFXVolume", SoundManagerTemplate::SfxDb);

  auto* musicSystem = engine::SceneObject::Create("Music", &root.transform())->AddComponent<AudioMusicSystem>();
  musicSystem->_musicMixerGroup = music;
  auto* sfxSystem = engine::SceneObject::Create("SFX", &root.transform())->AddComponent<AudioSFXSystem>();
  sfxSystem->_audioMixerGroup = sfx;

  auto* manager = root.AddComponent<SoundManager>();
  // Set after AddComponent has returned, so code run while the manager is being added would still
  // find these fields unset.
  manager->_audioMusic = musicSystem;
  manager->_audioSfx = sfxSystem;
  manager->_mixer = std::move(mixer);
  return manager;
}

}  // namespace game
