#include "src/audio/sound_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/preference_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "src/audio/audio_library.h"
#include "src/audio/audio_music_system.h"
#include "src/audio/audio_sfx_system.h"
#include "src/audio/audio_speaker.h"
#include "src/content/sound_manager_template.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::Priority;
using game::SoundManager;
using game::SoundType;

// Makes a mono clip of constant samples at 8000 per second, so 0.5 s gives 4000 samples. The name
// is the clip's own; the path it is found under is given separately when it is registered.
engine::AudioClipPtr Tone(const std::string& name, float seconds) {
  const int rate = 8000;
  return std::make_shared<engine::AudioClip>(name, 1, rate,
                                             std::vector<int16_t>(static_cast<size_t>(seconds * rate), 1000));
}

class SoundManagerTest : public testing_support::EngineTest {
 protected:
  // The stored preferences are emptied before the manager is built, so it cannot start from a mute
  // flag or level left by an earlier run.
  void SetUp() override {
    EngineTest::SetUp();
    engine::PreferenceStore::Reset();
    engine::PreferenceStore::DeleteAll();
    root_ = engine::SceneObject::Create("Audio");
    manager_ = game::BuildSoundManager(*root_);
  }
  // Registered clips and the manager instance are dropped while the engine is still up, before the
  // base class takes it down.
  void TearDown() override {
    engine::AudioClip::ClearRegistered();
    engine::PreferenceStore::DeleteAll();
    SoundManager::Reset();
    EngineTest::TearDown();
  }

  // Reads the level from the mixer itself, not from what the manager reports. The expectation
  // inside matters because a failed read would return 0 dB, which looks like full volume.
  float Db(SoundType type) const {
    float db = 0.0f;
    EXPECT_TRUE(manager_->_mixer->GetFloat(SoundManager::MixerParameter(type), db));
    return db;
  }

  engine::SceneObject* root_ = nullptr;
  SoundManager* manager_ = nullptr;
};

TEST_F(SoundManagerTest, MuteSavesTheLevelsAndUnmuteRestoresThem) {
  EXPECT_FALSE(SoundManager::IsMute());
  manager_->SetVolume(SoundType::Music, 0.2f, false);
  manager_->SetVolume(SoundType::Sound, 0.7f, false);

  manager_->MuteVolume();
  EXPECT_TRUE(SoundManager::IsMute());
  EXPECT_EQ(engine::PreferenceStore::GetInt("MUTE_VOLUME"), 1);
  EXPECT_NEAR(engine::PreferenceStore::GetFloat("Music_VOLUME"), 0.2f, 1e-5f);
  EXPECT_NEAR(engine::PreferenceStore::GetFloat("Sound_VOLUME"), 0.7f, 1e-5f);
  // Silence is -80 dB in the mixer. Converted plainly that is a factor of 0.0001, yet the manager
  // and the mixer group below must both report exactly 0.
  EXPECT_EQ(Db(SoundType::Music), -80.0f);
  EXPECT_EQ(Db(SoundType::Sound), -80.0f);
  EXPECT_EQ(manager_->GetSoundVolume(SoundType::Music), 0.0f);
  // The mixer's groups carry the silence to every source.
  EXPECT_EQ(manager_->_audioMusic->_musicMixerGroup->linearVolume(), 0.0f);

  manager_->MuteVolume();  // a second mute keeps the levels the first one saved
  // Had the second mute saved the current level, 0 would have replaced 0.2 and unmuting would stay
  // silent.
  EXPECT_NEAR(engine::PreferenceStore::GetFloat("Music_VOLUME"), 0.2f, 1e-5f);

  manager_->UnmuteVolume();
  EXPECT_FALSE(SoundManager::IsMute());
  // The default of -1 tells a stored 0 from a missing key: unmuting must write the flag, not
  // delete it.
  EXPECT_EQ(engine::PreferenceStore::GetInt("MUTE_VOLUME", -1), 0);
  EXPECT_NEAR(manager_->GetSoundVolume(SoundType::Music), 0.2f, 1e-5f);
  EXPECT_NEAR(manager_->GetSoundVolume(SoundType::Sound), 0.7f, 1e-5f);
  EXPECT_NEAR(manager_->_audioSfx->_audioMixerGroup->linearVolume(), 0.7f, 1e-5f);
}

TEST_F(SoundManagerTest, UnmuteWithNothingStoredUsesAndStoresTheDefaults) {
  // Only the flag is written, so unmuting finds no saved level for either type and has to fall
  // back.
  engine::PreferenceStore::SetInt("MUTE_VOLUME", 1);
  manager_->UnmuteVolume();
  // The mixer works in decibels: 20 * log10(0.35) is about -9.1 dB for music, and 0.5 gives about
  // -6.0 dB for effects.
  EXPECT_NEAR(Db(SoundType::Music), 20.0f * std::log10(0.35f), 1e-4f);
  EXPECT_NEAR(Db(SoundType::Sound), 20.0f * std::log10(0.5f), 1e-4f);
  EXPECT_FLOAT_EQ(engine::PreferenceStore::GetFloat("Music_VOLUME"), 0.35f);
  EXPECT_FLOAT_EQ(engine::PreferenceStore::GetFloat("Sound_VOLUME"), 0.5f);
}

TEST_F(SoundManagerTest, OnlyAStoredOneMeansMutedAndTheFlagOutlivesARestart) {
  // The flag is compared with 1 and not merely tested for being non-zero, which is why the row
  // with 2 counts as not muted.
  const struct {
    const char* what;
    bool stored;
    int value;
    bool mute;
  } cases[] = {{"absent", false, 0, false}, {"zero", true, 0, false}, {"one", true, 1, true}, {"two", true, 2, false}};
  for (const auto& c : cases) {
    engine::PreferenceStore::DeleteAll();
    if (c.stored) engine::PreferenceStore::SetInt("MUTE_VOLUME", c.value);
    EXPECT_EQ(SoundManager::IsMute(), c.mute) << c.what;
  }

  engine::PreferenceStore::DeleteAll();
  manager_->MuteVolume();
  engine::PreferenceStore::Reset();  // read back from the file, as a new run would
  EXPECT_TRUE(SoundManager::IsMute());
  // Rereading the preferences leaves the manager in place; only the stored values are loaded
  // again.
  EXPECT_EQ(SoundManager::Instance(), manager_);
}

TEST_F(SoundManagerTest, MainMusicLoopsFadesInOverASecondAndIsNotRestarted) {
  // The tone calls itself "file" on purpose: the name expected below is that of the requested
  // track, so it shows the clip is named by the request and not by its content.
  engine::AudioClip::Register("Audio/Musics/main_music", Tone("file", 4.0f));
  game::AudioSpeaker* speaker = manager_->PlayMusic(SoundManager::MainMusic);
  ASSERT_NE(speaker, nullptr);
  engine::AudioSource* source = speaker->source();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->loop);
  EXPECT_EQ(source->clip->name(), "main_music");
  EXPECT_EQ(source->volume(), 0.0f);
  EXPECT_TRUE(manager_->IsMusicPlays("main_music"));

  // Thirty steps are about half of the one second fade, so the volume must lie between the two
  // ends. The bounds are wide to leave the exact curve open.
  Step(30);
  EXPECT_GT(source->volume(), 0.3f);
  EXPECT_LT(source->volume(), 1.0f);
  const float time = source->time();
  manager_->PlayMainMusic();  // the main window opens again
  // No step was made since the time was read, so an equal time means the running track was left
  // alone; a restart would have put it back to 0.
  EXPECT_EQ(source->time(), time);
  // With the thirty steps before, this makes 61, one more than a second at 60 steps, so the fade
  // has surely ended.
  Step(31);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);

  // Another track takes the same speaker and fades in from silence again.
  engine::AudioClip::Register("Audio/Musics/other", Tone("other", 4.0f));
  EXPECT_EQ(manager_->PlayMusic("other"), speaker);
  EXPECT_EQ(source->clip->name(), "other");
  EXPECT_EQ(source->volume(), 0.0f);
  EXPECT_FALSE(manager_->IsMusicPlays("main_music"));
}

TEST_F(SoundManagerTest, APauseDoesNotHoldTheMusicFadeIn) {
  engine::AudioClip::Register("Audio/Musics/main_music", Tone("file", 4.0f));
  engine::AudioSource* source = manager_->PlayMusic(SoundManager::MainMusic)->source();
  Step(30);
  engine::Time::SetTimeScale(0.0f);  // the player pauses half-way through the fade
  Step(31);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
}

TEST_F(SoundManagerTest, TwelveSpeakersAtMostAndOnlyAHighEffectCutsOneShort) {
  engine::AudioClip::Register("Audio/Sounds/hit", Tone("hit", 2.0f));
  engine::AudioClip::Register("Audio/Sounds/door", Tone("door", 2.0f));
  std::vector<game::AudioSpeaker*> speakers;
  // No step is made between the calls, so none of the two second tones can end and each call has
  // to take a new speaker.
  for (int i = 0; i < 12; ++i) speakers.push_back(manager_->PlaySound("hit", Priority::Normal));
  for (auto* speaker : speakers) {
    ASSERT_NE(speaker, nullptr);
    EXPECT_TRUE(speaker->IsBusy());
  }
  EXPECT_EQ(manager_->_audioSfx->speakers().size(), 12u);

  {
    engine::LogCapture log;
    EXPECT_EQ(manager_->PlaySound("hit", Priority::Normal), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Speakers limit reached."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Cant play sound: All speakers is busy"));
    // Exactly two warnings for one refused sound: one about the speaker limit and one about the
    // sound that could not play.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
  }

  game::AudioSpeaker* door = manager_->PlaySound("door", Priority::High);
  // The high effect takes over the first speaker instead of adding a thirteenth, so the handle got
  // earlier for that speaker now controls the door sound.
  EXPECT_EQ(door, speakers[0]);
  EXPECT_EQ(door->source()->clip->name(), "door");
  EXPECT_TRUE(door->IsBusy());
  EXPECT_EQ(manager_->_audioSfx->speakers().size(), 12u);

  // Once an effect ends its speaker is the first one taken again.
  Step(130);
  // The 130 steps pass the 120 that a two second clip lasts, so all twelve speakers are free,
  // including the one the door sound took over.
  EXPECT_EQ(manager_->PlaySound("hit", Priority::Normal), speakers[0]);
  // Disposing the handle stops that speaker only.
  speakers[0]->Dispose();
  EXPECT_FALSE(speakers[0]->IsBusy());
}

TEST_F(SoundManagerTest, AHeldClipIsReusedAndAMissingOneIsReportedOnceAndNeverRetried) {
  engine::AudioClip::Register("Audio/Sounds/click", Tone("click", 0.5f));
  ASSERT_NE(manager_->PlaySound("click"), nullptr);
  // With the registration gone, only a clip kept from the first call can make the second one
  // audible.
  engine::AudioClip::ClearRegistered();  // a second load would find nothing now
  game::AudioSpeaker* again = manager_->PlaySound("click");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->IsBusy());

  engine::LogCapture log;
  for (int i = 0; i < 3; ++i) {
    game::AudioSpeaker* speaker = manager_->PlaySound("nothing");
    ASSERT_NE(speaker, nullptr);  // a speaker is had; it just never gets a clip
    EXPECT_FALSE(speaker->IsBusy());
  }
  manager_->PlayMusic("no_track");
  manager_->PlayMusic("no_track");
  // Five requests for two missing names give two errors: three calls for the effect report once,
  // and two calls for the music report once.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No sound nothing in resources"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No music no_track in resources"));

  // A clip that turns up later is still not asked for again during the run.
  engine::AudioClip::Register("Audio/Sounds/nothing", Tone("nothing", 0.5f));
  // The failed lookup is remembered by name, so registering the clip now changes nothing; the call
  // still returns a speaker, only an idle one.
  EXPECT_FALSE(manager_->PlaySound("nothing")->IsBusy());
}

TEST_F(SoundManagerTest, MusicOfAManagerThatIsGoneIsLoadedAfreshByTheNextOne) {
  manager_->PlayMusic("lost_track");  // missing: its element stays waiting for a clip
  EXPECT_TRUE(game::AudioLibrary::HasMusicElement("lost_track", *manager_));
  // From here root_ and manager_ point to destroyed objects, so the rest of the test uses only the
  // new manager. TearDown touches neither pointer.
  engine::DestroyImmediate(root_);
  SoundManager::Reset();

  // A new start in the same process, where the track is there now.
  engine::AudioClip::Register("Audio/Musics/lost_track", Tone("lost_track", 1.0f));
  SoundManager* next = game::BuildSoundManager(*engine::SceneObject::Create("Audio"));
  // Elements are looked up per manager. If the waiting element of the old one were found here, the
  // track would count as already requested and the clip registered above would never be loaded.
  EXPECT_FALSE(game::AudioLibrary::HasMusicElement("lost_track", *next));
  game::AudioSpeaker* speaker = next->PlayMusic("lost_track");
  ASSERT_NE(speaker, nullptr);
  EXPECT_TRUE(speaker->IsBusy());
}

}  // namespace
