#include "engine/backend/sdl/sdl_audio_output.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

engine::AudioClipPtr Tone(float seconds) {
  const int frequency = 22050;
  std::vector<int16_t> samples(static_cast<size_t>(seconds * frequency));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 50) * 400 - 10000);
  return std::make_shared<engine::AudioClip>("tone", 1, frequency, std::move(samples));
}

// SDL's dummy driver: a real mixer with no sound card, as on a test machine.
class SdlAudioOutputTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    engine::AudioClip::SetResourcesRoot("");
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  // `seconds` of the tone as a file in the resources folder, loaded as the game loads music.
  engine::AudioClipPtr ToneFile(const std::string& name, float seconds) {
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / (name + ".wav"), std::ios::binary) << Tone(seconds)->EncodeWav();
    engine::AudioClip::SetResourcesRoot(folder_.string());
    return engine::AudioClip::Load(name);
  }
  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("glowgate-audio-" + std::to_string(getpid()));
};

// Bytes a second of the tone takes in the device's format: 48 kHz, stereo, 16 bits.
constexpr double kDeviceBytesPerSecond = 48000.0 * 2 * 2;

TEST_F(SdlAudioOutputTest, VoicesPlayPauseStopAndAnEndedVoiceDoesNotStopItsChannelsNextOne) {
  engine::SdlAudioOutput out;
  ASSERT_TRUE(out.open());
  const engine::AudioClipPtr longTone = Tone(2.0f), blip = Tone(0.01f);

  out.Start(1, longTone, 0.0f, false, 0.5f, 1.0f);
  EXPECT_TRUE(out.sounding(1));
  out.SetPaused(1, true);
  out.PauseAll();
  out.ResumeAll();  // what the game paused stays paused
  EXPECT_TRUE(out.sounding(1));
  out.Stop(1);
  EXPECT_FALSE(out.sounding(1));

  // A blip ends by itself; its channel goes to the next voice, which the blip's late Stop
  // must leave alone.
  out.Start(2, blip, 0.0f, false, 1.0f, 1.0f);
  for (int i = 0; i < 100 && out.sounding(2); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(out.sounding(2));
  for (uint64_t voice = 3; voice < 40; ++voice) out.Start(voice, longTone, 0.0f, true, 1.0f, 1.0f);
  out.Stop(2);
  EXPECT_TRUE(out.sounding(3));
  EXPECT_TRUE(out.sounding(33)) << "32 channels: the last voices that fit still sound";

  // Starting past the clip's end plays nothing.
  out.Stop(3);
  out.Start(50, blip, 5.0f, false, 1.0f, 1.0f);
  EXPECT_FALSE(out.sounding(50));
}

TEST_F(SdlAudioOutputTest, AClipIsHeldOnceAtTheDevicesSizeAndGoesWhenTheGameLetsGoOfIt) {
  engine::SdlAudioOutput out;
  ASSERT_TRUE(out.open());
  // Converted whole in place, three seconds of 22 kHz mono take a buffer of megabytes; what
  // must stay is the converted sound alone.
  engine::AudioClipPtr sound = ToneFile("sound", 3.0f);
  ASSERT_NE(sound, nullptr);
  out.Start(1, sound, 0.0f, true, 1.0f, 1.0f);
  EXPECT_TRUE(out.sounding(1));
  const double soundBytes = 3.0 * kDeviceBytesPerSecond;
  EXPECT_GE(out.convertedBytes(), soundBytes * 0.99);
  EXPECT_LE(out.convertedBytes(), soundBytes * 1.07);
  EXPECT_FALSE(sound->loaded()) << "the clip kept its own samples beside the converted ones";

  // Played again: the same converted sound, no second copy and no second read.
  out.Stop(1);
  out.Start(2, sound, 0.0f, false, 1.0f, 1.0f);
  EXPECT_LE(out.convertedBytes(), soundBytes * 1.07);
  EXPECT_FALSE(sound->loaded());

  // A clip made in memory cannot read its samples again: it keeps them.
  const engine::AudioClipPtr blip = Tone(0.5f);
  out.Start(3, blip, 0.0f, false, 1.0f, 1.0f);
  EXPECT_TRUE(blip->loaded());

  // The game lets go of the sound while it plays: it plays on until it is stopped, and then its
  // bytes go.
  sound.reset();
  out.Start(4, Tone(0.5f), 0.0f, false, 1.0f, 1.0f);
  EXPECT_TRUE(out.sounding(2));
  EXPECT_GE(out.convertedBytes(), soundBytes * 0.99);
  out.Stop(2);
  EXPECT_LE(out.convertedBytes(), 2 * 0.5 * kDeviceBytesPerSecond * 1.07);
}

TEST_F(SdlAudioOutputTest, MusicPlaysFromItsFileAndASecondLongSoundMeanwhileIsHeld) {
  engine::SdlAudioOutput out;
  ASSERT_TRUE(out.open());
  const engine::AudioClipPtr music = ToneFile("music", 12.0f), other = ToneFile("other", 6.0f);
  out.Start(1, music, 0.0f, true, 0.5f, 1.0f);
  EXPECT_TRUE(out.sounding(1));
  EXPECT_EQ(out.convertedBytes(), 0u) << "the music was converted and held";

  // Paused by the game, it stays paused through the window's trip to the background.
  out.SetPaused(1, true);
  out.PauseAll();
  out.ResumeAll();
  EXPECT_TRUE(out.sounding(1));
  out.SetPaused(1, false);

  // The music stream is taken: a second long sound is converted, and both sound.
  out.Start(2, other, 0.0f, true, 1.0f, 1.0f);
  EXPECT_TRUE(out.sounding(1));
  EXPECT_TRUE(out.sounding(2));
  EXPECT_GE(out.convertedBytes(), 6.0 * kDeviceBytesPerSecond * 0.99);

  // Stopped, the music frees the stream for the next.
  out.Stop(1);
  EXPECT_FALSE(out.sounding(1));
  out.Start(3, music, 0.0f, false, 1.0f, 1.0f);
  EXPECT_TRUE(out.sounding(3));
  EXPECT_LT(out.convertedBytes(), 6.0 * kDeviceBytesPerSecond * 1.07) << "the music was held once its stream was free";
}

// A clip is kept in the device's format once converted, and no larger: the conversion's room
// to work in goes, or the music alone would hold some twenty times its size.
TEST_F(SdlAudioOutputTest, AConvertedClipHoldsOnlyItsConvertedSamples) {
  engine::SdlAudioOutput out;
  ASSERT_TRUE(out.open());
  const engine::AudioClipPtr music = Tone(10.0f);
  out.Start(1, music, 0.0f, true, 1.0f, 1.0f);
  // 48 kHz stereo, 16 bits: at most 4 bytes a frame, as the mixer was opened.
  const double expected = 10.0 * 48000 * 4;
  EXPECT_GT(static_cast<double>(out.convertedBytes()), expected * 0.9);
  EXPECT_LT(static_cast<double>(out.convertedBytes()), expected * 1.1);
}

}  // namespace
