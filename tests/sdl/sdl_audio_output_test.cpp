#include "engine/backend/sdl/sdl_audio_output.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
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
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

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
