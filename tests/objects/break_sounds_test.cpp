/*
 * Breaks real walls taken from the pools and checks which sound effects start, by looking at the
 * clips on the busy speakers. SetUp registers a short clip for each of the three break sounds and
 * then builds the sound manager. The tests step no frames between the breaks, so sounds pile up on
 * the speakers and can be counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "objects/level_objects_fixture.h"
#include "src/audio/audio_sfx_system.h"
#include "src/audio/game_sounds.h"
#include "src/audio/sound_manager.h"
#include "src/content/sound_manager_template.h"
#include "src/objects/finish_wall.h"
#include "src/objects/wall.h"
#include "src/objects/wall_door.h"
#include "src/objects/wall_obstacle.h"

namespace {

using level_objects_test::LevelObjectsTest;

class BreakSoundsTest : public LevelObjectsTest {
 protected:
  void SetUp() override {
    LevelObjectsTest::SetUp();
    for (const char* name : {game::GameSounds::DoorBurst, game::GameSounds::ObstacleHit, game::GameSounds::FinishWall}) {
      // One channel of 4000 samples at 8000 Hz lasts half a second.
      engine::AudioClip::Register(std::string("Audio/Sounds/") + name,
                                  std::make_shared<engine::AudioClip>(name, 1, 8000, std::vector<int16_t>(4000, 1)));
    }
    manager_ = game::BuildSoundManager(*engine::SceneObject::Create("Audio"));
  }
  void TearDown() override {
    // The registered clips and the sound manager are reached through static calls, so they are
    // reset here to keep them from leaking into the next test.
    engine::AudioClip::ClearRegistered();
    game::SoundManager::Reset();
    LevelObjectsTest::TearDown();
  }

  // What the effect speakers are playing.
  std::vector<std::string> Playing() const {
    // Names come in speaker order, not in the order in which the sounds started.
    std::vector<std::string> names;
    for (const auto& speaker : manager_->_audioSfx->speakers()) {
      if (speaker->IsBusy()) names.push_back(speaker->source()->clip->name());
    }
    return names;
  }

  game::SoundManager* manager_ = nullptr;
};

TEST_F(BreakSoundsTest, EveryBreakPlaysItsOwnEffect) {
  auto record = NewWallRecord(3.0f);
  auto* wall = game::ObjectCreator::CreateFromTemplate<game::Wall>(&level_->transform());
  wall->Init(record);
  auto* finish = game::ObjectCreator::CreateFromTemplate<game::FinishWall>(&level_->transform());
  finish->Init();

  const struct {
    const char* what;
    std::function<void()> breakIt;
    const char* sound;
  } cases[] = {
      {"door", [&] { wall->door()->Blow(60.0f); }, game::GameSounds::DoorBurst},
      {"obstacle", [&] { wall->leftObstacle()->Blow(60.0f, -3.0f); }, game::GameSounds::ObstacleHit},
      {"finish wall", [&] { finish->Blow(60.0f, 0.0f); }, game::GameSounds::FinishWall},
  };
  size_t playing = 0;
  for (const auto& c : cases) {
    c.breakIt();
    const auto names = Playing();
    // The earlier effects are still playing, so the count must go 1, 2, 3: one new sound per
    // break. The assertion also guards back() against an empty list.
    ASSERT_EQ(names.size(), ++playing) << c.what;
    EXPECT_EQ(names.back(), c.sound) << c.what;
  }
}

TEST_F(BreakSoundsTest, DoorBurstIsHeardOverAFullSetOfOtherEffects) {
  // Occupies all the speakers with obstacle hits, so the door burst can be heard only by taking
  // one of them over.
  for (int i = 0; i < manager_->_audioSfx->_maxAudioSources; ++i) manager_->PlaySound(game::GameSounds::ObstacleHit);
  auto record = NewWallRecord(3.0f);
  auto* wall = game::ObjectCreator::CreateFromTemplate<game::Wall>(&level_->transform());
  wall->Init(record);
  wall->door()->Blow(60.0f);
  const auto names = Playing();
  EXPECT_EQ(std::count(names.begin(), names.end(), game::GameSounds::DoorBurst), 1);
  // A hit with every speaker busy is dropped instead of cutting the door short.
  engine::LogCapture log;
  // The capture begins after the door's blow, so the warnings counted below come from this hit.
  wall->leftObstacle()->Blow(60.0f, -3.0f);
  // The same names in the same order mean that no speaker was given a different clip.
  EXPECT_EQ(Playing(), names);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

}  // namespace
