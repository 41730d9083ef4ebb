/*
 * Loads the main music and four effects from the paths formed by the game's own folder and name
 * constants, so a renamed constant or an unbuilt sound file fails here instead of going silent in
 * play.
 */
#include "src/audio/game_sounds.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/application.h"
#include "src/audio/resource_sound_loader.h"
#include "src/audio/sound_manager.h"

namespace {

// The build writes these files; the game must find every one where it looks for it.
TEST(GameSoundsTest, TheBuiltSoundsAreWhereTheGameLoadsThem) {
  engine::Application::SetStreamingAssetsPath("");
  const std::string music = game::ResourceSoundLoader::MusicFolder;
  const std::string sounds = game::ResourceSoundLoader::SoundFolder;
  for (const std::string& path : {music + game::SoundManager::MainMusic, sounds + game::GameSounds::DoorBurst,
                                 sounds + game::GameSounds::ObstacleHit, sounds + game::GameSounds::FinishWall,
                                 sounds + game::GameSounds::ButtonClick}) {
    std::string error;
    const auto clip = engine::AudioClip::Load(path, &error);
    // Stops at the first clip that fails to load, since the length check below dereferences it.
    ASSERT_NE(clip, nullptr) << path << ": " << error;
    // A file can load and still hold no samples, so the length is checked too.
    EXPECT_GT(clip->length(), 0.0f) << path;
  }
}

}  // namespace
