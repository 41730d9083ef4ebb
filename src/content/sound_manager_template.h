#pragma once
// The sound manager as the start-up scene lays it out: the mixer with its music and effect
// channels ("MusicVolume", "SFXVolume"), one object per audio system, and the manager.
namespace engine {
class SceneObject;
}

namespace game {

class SoundManager;

struct SoundManagerTemplate {
  // The channels' authored levels, in decibels: about the volumes unmuting falls back to.
  static constexpr float MusicDb = -9.0f;
  static constexpr float SfxDb = -6.0f;
};

// Adds the manager to `root` and its two systems to children of it.
SoundManager* BuildSoundManager(engine::SceneObject& root);

}  // namespace game
