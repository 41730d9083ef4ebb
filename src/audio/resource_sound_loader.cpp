/*
 * Loads clips from the resource folders. Both public methods only choose a folder and a log word,
 * then share one coroutine, so "main_music" becomes "Audio/Musics/main_music".
 */
#include "src/audio/resource_sound_loader.h"

#include "engine/core/log.h"

namespace game {
namespace {

// One step: the clip is there or it is not.
engine::Routine LoadFromResources(std::string folder, std::string kind, std::string name,
                                  AudioClipCallback onCompleted) {
  // The strings and callback are taken by value because the coroutine may outlive its caller's
  // arguments.
  engine::AudioClipPtr clip = engine::AudioClip::Load(folder + name);
  if (clip == nullptr) {
    engine::Log::Error("No " + kind + " " + name + " in resources");
    // The callback is skipped here, so an AudioElement waiting on it stays in its loading state.
    co_return;
  }
  clip->SetName(name);
  if (onCompleted) onCompleted(clip);
}

}  // namespace

engine::Routine ResourceSoundLoader::LoadMusic(std::string musicName, AudioClipCallback onCompleted) {
  return LoadFromResources(MusicFolder, "music", std::move(musicName), std::move(onCompleted));
}

engine::Routine ResourceSoundLoader::LoadSound(std::string soundName, AudioClipCallback onCompleted) {
  return LoadFromResources(SoundFolder, "sound", std::move(soundName), std::move(onCompleted));
}

}  // namespace game
