/*
 * Forwards effect names to the sound manager, if there is one.
 */
#include "src/audio/game_sounds.h"

#include "src/audio/sound_manager.h"

namespace game {

void GameSounds::Play(const char* name, Priority priority) {
  if (SoundManager* manager = SoundManager::Instance()) manager->PlaySound(name, priority);
}

}  // namespace game
