#include "engine/audio/audio_mixer.h"

#include <cmath>
#include <memory>

#include "engine/audio/decibels.h"
#include "gtest/gtest.h"

namespace {

using engine::AudioMixer;

TEST(AudioMixerTest, DecibelsToGain) {
  struct Case {
    float db, gain;
  } cases[] = {{0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {6.0206f, 2.0f}, {-80.0f, 0.0f}, {-120.0f, 0.0f}, {std::nanf(""), 0.0f}};
  for (const Case& c : cases) EXPECT_NEAR(engine::DecibelsToGain(c.db), c.gain, 1e-4f) << c.db;
  EXPECT_FLOAT_EQ(engine::GainToDecibels(0.0f), -80.0f);
  EXPECT_NEAR(engine::GainToDecibels(0.5f), -6.0206f, 1e-3f);
}

TEST(AudioMixerTest, ExposedParametersDriveChainedGroups) {
  auto mixer = std::make_shared<AudioMixer>("Main");
  auto music = mixer->CreateGroup("Music", nullptr, "MusicVolume", -6.0206f);
  auto sfx = mixer->CreateGroup("SFX", nullptr, "SFXVolume");
  auto ui = mixer->CreateGroup("UI", sfx, {}, -6.0206f);  // fixed level under the effects
  mixer->master()->volumeDb = -6.0206f;

  float db = 1.0f;
  ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
  EXPECT_NEAR(db, -6.0206f, 1e-5f);
  EXPECT_NEAR(music->linearVolume(), 0.25f, 1e-4f);
  EXPECT_NEAR(ui->linearVolume(), 0.25f, 1e-4f);

  EXPECT_TRUE(mixer->SetFloat("SFXVolume", -80.0f));
  EXPECT_FLOAT_EQ(ui->linearVolume(), 0.0f);
  EXPECT_TRUE(mixer->SetFloat("SFXVolume", 0.0f));
  mixer->master()->volumeDb = 0.0f;
  EXPECT_NEAR(ui->linearVolume(), 0.5f, 1e-4f);

  // Unknown names change nothing and read nothing.
  EXPECT_FALSE(mixer->SetFloat("Nope", 0.0f));
  EXPECT_FALSE(mixer->GetFloat("Nope", db));
  EXPECT_TRUE(mixer->ClearFloat("MusicVolume"));
  EXPECT_EQ(mixer->FindGroup("UI"), ui);

  // A group that outlives its mixer goes quiet instead of reading freed memory.
  mixer.reset();
  EXPECT_FLOAT_EQ(music->linearVolume(), 0.0f);
}

// A group remembers where its parameter lives: pointing it at another parameter, at one exposed
// only later, or at none must still read the right level.
TEST(AudioMixerTest, GroupFollowsChangesOfItsParameter) {
  auto mixer = std::make_shared<AudioMixer>("Main");
  auto group = mixer->CreateGroup("Music", nullptr, "MusicVolume", -6.0206f);
  mixer->ExposeParameter("Quiet", -80.0f);
  EXPECT_NEAR(group->linearVolume(), 0.5f, 1e-4f);
  mixer->SetFloat("MusicVolume", 0.0f);
  EXPECT_NEAR(group->linearVolume(), 1.0f, 1e-4f);

  group->volumeParameter = "Quiet";
  EXPECT_FLOAT_EQ(group->linearVolume(), 0.0f);
  group->volumeParameter = "Later";  // not exposed yet: the fixed level
  group->volumeDb = -6.0206f;
  EXPECT_NEAR(group->linearVolume(), 0.5f, 1e-4f);
  mixer->ExposeParameter("Later", 6.0206f);
  EXPECT_NEAR(group->linearVolume(), 2.0f, 1e-4f);
  group->volumeParameter.clear();
  EXPECT_NEAR(group->linearVolume(), 0.5f, 1e-4f);
}

}  // namespace
