/*
 * Plays a one-second clip into an output that records starts, active sounds and the last gain, so
 * playback can be checked frame by frame. Stepping frames moves the position by unscaled time and
 * passes the current gain on to the output. The output belongs to the fixture and is installed by
 * pointer, so it must be taken out before the fixture goes away.
 */
#include "engine/audio/audio_source.h"

#include <memory>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

class AudioSourceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::AudioOutput::Install(&output_);
    source_ = engine::SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    // One second at 1 kHz.
    source_->clip = std::make_shared<AudioClip>("beep", 1, 1000, std::vector<int16_t>(1000));
  }
  void TearDown() override {
    EngineTest::TearDown();
    // Comes after the base teardown, so the output is still installed while the base class clears
    // up.
    engine::AudioOutput::Install(nullptr);
  }
  engine::NullAudioOutput output_;
  AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, StopsAfterClipLengthOfUnscaledTime) {
  engine::Time::SetTimeScale(0.1f);  // slow motion does not stretch sounds
  source_->Play();
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_EQ(output_.starts, 1);
  // 55 frames are about 0.92 s of the 1 s clip; the six after them reach 1.02 s and end it.
  Step(55);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_NEAR(source_->time(), 55.0f / 60.0f, 1e-4f);
  Step(6);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(output_.active, 0);

  // Looping wraps instead; pausing holds the position.
  source_->loop = true;
  source_->Play();
  Step(90);
  EXPECT_TRUE(source_->isPlaying());
  // 90 frames are 1.5 s, and taking off one full pass leaves 0.5 s.
  EXPECT_NEAR(source_->time(), 0.5f, 1e-3f);
  source_->Pause();
  Step(30);
  EXPECT_TRUE(source_->isPaused());
  EXPECT_NEAR(source_->time(), 0.5f, 1e-3f);
  source_->gameObject().SetActive(false);
  // Deactivating the object ends playback altogether: the pause is dropped as well.
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_FALSE(source_->isPaused());
}

TEST_F(AudioSourceTest, GainFollowsVolumeMuteAndMixerGroup) {
  auto mixer = std::make_shared<engine::AudioMixer>("Main");
  source_->outputAudioMixerGroup = mixer->CreateGroup("Music", nullptr, "MusicVolume");
  source_->SetVolume(0.5f);
  source_->Play();
  // Changed after Play, so the new level has to be picked up by a sound already running.
  mixer->SetFloat("MusicVolume", -6.0206f);
  Step();
  // Volume 0.5 times the group's -6.02 dB, which is also a gain of 0.5, gives 0.25.
  EXPECT_NEAR(source_->effectiveGain(), 0.25f, 1e-4f);
  EXPECT_NEAR(output_.lastGain, 0.25f, 1e-4f);
  source_->mute = true;
  Step();
  EXPECT_FLOAT_EQ(output_.lastGain, 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndInactiveSourcesRefuse) {
  // The component was added in SetUp before this flag was set, so it is the activation below that
  // has to start the sound.
  source_->playOnAwake = true;
  source_->gameObject().SetActive(false);
  {
    engine::LogCapture log;
    source_->Play();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can not play a disabled audio source"));
  }
  EXPECT_FALSE(source_->isPlaying());
  source_->gameObject().SetActive(true);
  EXPECT_TRUE(source_->isPlaying());
}

}  // namespace
