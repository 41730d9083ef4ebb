/*
 * Supplies the fallback loader, whose routines report a null clip. They come from a free function,
 * so they hold no pointer to the loader.
 */
#include "src/audio/sound_loader.h"

namespace game {
namespace {

engine::Routine DeliverNothing(AudioClipCallback onCompleted) {
  if (onCompleted) onCompleted(nullptr);
  co_return;
}

}  // namespace

engine::Routine SoundLoader::LoadMusic(std::string, AudioClipCallback onCompleted) {
  return DeliverNothing(std::move(onCompleted));
}

engine::Routine SoundLoader::LoadSound(std::string, AudioClipCallback onCompleted) {
  return DeliverNothing(std::move(onCompleted));
}

}  // namespace game
