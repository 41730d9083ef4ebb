#include "engine/audio/audio_clip.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "support/engine_fixture.h"

namespace {

using engine::AudioClip;

// Lowest byte first, whatever the byte order of the machine: 8000 is 0x1F40 and gives 40 1F 00 00.
std::string Le32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}
// The low bytes come first, so the first two of the four are the 16-bit value.
std::string Le16(uint16_t v) { return Le32(v).substr(0, 2); }

std::string Chunk(const std::string& id, const std::string& body) {
  std::string out = id + Le32(static_cast<uint32_t>(body.size())) + body;
  // The padding byte is not counted in the size field: "abc" states 3 but takes 8 + 3 + 1 = 12
  // bytes. A reader that skips by the stated size alone lands one byte early.
  if (body.size() % 2 == 1) out.push_back('\0');
  return out;
}
std::string Fmt(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
  // Bytes in one frame over all channels: 2 channels of 16 bits give 4.
  uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  return Chunk("fmt ", Le16(format) + Le16(channels) + Le32(rate) + Le32(rate * align) + Le16(align) + Le16(bits));
}
// The stated size leaves out the 8 bytes of tag and size but includes the 4 of "WAVE".
std::string Wave(const std::string& chunks) { return "RIFF" + Le32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks; }

class AudioClipTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    AudioClip::SetResourcesRoot("");
    engine::Application::SetStreamingAssetsPath("");
    AudioClip::ClearRegistered();
    EngineTest::TearDown();
  }
};

TEST_F(AudioClipTest, ReadsPcmFormatsAndSkipsOddSizedChunks) {
  // 8-bit unsigned mono, with an odd-sized chunk before the samples (padded to a word).
  std::string eight = Wave(Fmt(1, 1, 8000, 8) + Chunk("LIST", "abc") + Chunk("data", std::string("\x80\xFF\x00", 3)));
  std::string error;
  auto clip = AudioClip::Parse(eight, "eight", &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->samples(), 3);
  // Unsigned 8-bit samples centre on 128, so 0x80, 0xFF and 0x00 become 0, 127 and -128, moved
  // into the high byte.
  EXPECT_EQ(clip->data(), (std::vector<int16_t>{0, 127 << 8, -128 << 8}));

  // 32-bit float stereo: 2 frames; out-of-range values are clamped.
  float values[] = {0.5f, -1.0f, 2.0f, 0.0f};
  std::string floats(reinterpret_cast<const char*>(values), sizeof values);
  clip = AudioClip::Parse(Wave(Fmt(3, 2, 48000, 32) + Chunk("data", floats)), "f", &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->samples(), 2);
  // Full scale is 32767: 0.5 gives 16383.5, cut to 16383, and 2.0 is clamped to 1.0 first.
  EXPECT_EQ(clip->data(), (std::vector<int16_t>{16383, -32767, 32767, 0}));

  // What we write we read back: one second of 16-bit stereo at 22050 Hz.
  std::vector<int16_t> samples(2 * 22050);
  // The values pass 32767 and wrap, so negative samples are covered too.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(i * 7);
  AudioClip original("tone", 2, 22050, samples);
  clip = AudioClip::Parse(original.EncodeWav(), "tone", &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_FLOAT_EQ(clip->length(), 1.0f);
  EXPECT_EQ(clip->data(), samples);
}

TEST_F(AudioClipTest, BrokenFilesGiveAnErrorNeverACrash) {
  std::string good = Wave(Fmt(1, 1, 8000, 16) + Chunk("data", std::string(200, '\x01')));
  // Every truncation cuts a chunk short or drops one.
  for (size_t n = 0; n < good.size(); ++n) {
    std::string error;
    // The headers take 44 bytes and the samples 200, so the last cut lacks a single byte and must
    // still be refused.
    EXPECT_EQ(AudioClip::Parse(good.substr(0, n), "cut", &error), nullptr) << n;
    EXPECT_FALSE(error.empty()) << n;
  }
  // The size in the first entry is far beyond the 16 bytes that follow, so it has to be checked
  // against what is left. The last entry gives its length of 12 because the text holds zero bytes
  // and would otherwise end at the first.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"data chunk claims 4 GB", Wave(Fmt(1, 1, 8000, 16) + "data" + Le32(0xFFFFFFFFu) + std::string(16, '\0'))},
      {"format chunk too short", Wave(Chunk("fmt ", std::string(8, '\0')) + Chunk("data", "ab"))},
      {"no channels", Wave(Fmt(1, 0, 8000, 16) + Chunk("data", "ab"))},
      {"zero sample rate", Wave(Fmt(1, 1, 0, 16) + Chunk("data", "ab"))},
      {"compressed", Wave(Fmt(2, 1, 8000, 4) + Chunk("data", "ab"))},
      {"odd sample size", Wave(Fmt(1, 1, 8000, 12) + Chunk("data", "ab"))},
      {"no data", Wave(Fmt(1, 1, 8000, 16))},
      {"not a wave", std::string("RIFF\x04\0\0\0AVI ", 12)},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(AudioClip::Parse(c.bytes, "bad", &error), nullptr) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // A block size that disagrees with the format is refused rather than trusted.
  std::string fmt = Fmt(1, 2, 8000, 16);
  // Past the 8-byte chunk header, the block size follows format (2), channels (2), rate (4) and
  // byte rate (4), at offset 12. Its low byte goes from 4 to 1.
  fmt[8 + 12] = 1;
  EXPECT_EQ(AudioClip::Parse(Wave(fmt + Chunk("data", "abcd")), "bad"), nullptr);
}

TEST_F(AudioClipTest, LoadsByResourcePathFromTheResourcesFolder) {
  engine::Application::SetStreamingAssetsPath(dataDir_.string());
  std::filesystem::create_directories(dataDir_ / "Resources/Audio/Sounds");
  AudioClip tone("x", 1, 1000, std::vector<int16_t>(500, 3));
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded.
  std::ofstream(dataDir_ / "Resources/Audio/Sounds/click.wav", std::ios::binary) << tone.EncodeWav();

  std::string error;
  auto clip = AudioClip::Load("Audio/Sounds/click", &error);
  ASSERT_TRUE(clip) << error;
  // The name comes from the last part of the path, not from the "x" the clip was encoded under.
  EXPECT_EQ(clip->name(), "click");
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);

  {
    engine::LogCapture log;
    EXPECT_EQ(AudioClip::Load("Audio/Sounds/missing", &error), nullptr);
    EXPECT_NE(error.find("missing"), std::string::npos);
    EXPECT_EQ(log.entries().size(), 0u);  // a missing sound is the caller's to report
    std::ofstream(dataDir_ / "Resources/Audio/Sounds/broken.wav", std::ios::binary) << "RIFF";
    EXPECT_EQ(AudioClip::Load("Audio/Sounds/broken", &error), nullptr);
    // Unlike a missing file, one that exists but cannot be parsed is logged by Load itself.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  }

  // A registered clip is found before any file; an explicit root replaces the default one.
  auto registered = std::make_shared<AudioClip>("reg", 1, 1000, std::vector<int16_t>(10));
  AudioClip::Register("Audio/Musics/main_music", registered);
  EXPECT_EQ(AudioClip::Load("Audio/Musics/main_music"), registered);
  AudioClip::SetResourcesRoot((dataDir_ / "elsewhere").string());
  // The file is still in the default folder and loaded earlier, yet the explicit root hides it.
  EXPECT_EQ(AudioClip::Load("Audio/Sounds/click"), nullptr);
}

// The samples are read when first wanted: the clip must give the file's samples then, read
// them again after an unload, and go quiet with one warning when the file went away meanwhile.
TEST_F(AudioClipTest, LoadedClipReadsItsSamplesOnFirstUse) {
  AudioClip::SetResourcesRoot(dataDir_.string());
  std::filesystem::create_directories(dataDir_ / "Audio");
  std::vector<int16_t> stereo(2 * 300);
  // Starts at -20000 and climbs by 97, so neighbouring samples differ and a read from the wrong
  // offset would show.
  for (size_t i = 0; i < stereo.size(); ++i) stereo[i] = static_cast<int16_t>(i * 97 - 20000);
  std::vector<unsigned char> bytes(300);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i);
  std::vector<int16_t> eightBit(300);
  // The expected 8-bit conversion: byte 0 gives -32768, 128 gives 0 and 255 gives 32512. The
  // remainder follows the bytes above, which start again at 256.
  for (size_t i = 0; i < eightBit.size(); ++i) eightBit[i] = static_cast<int16_t>((static_cast<int>(i % 256) - 128) << 8);
  struct Case {
    const char* name;
    std::string wav;
    std::vector<int16_t> samples;
    int channels;
  } cases[] = {
      {"sixteen", AudioClip("s", 2, 8000, stereo).EncodeWav(), stereo, 2},
      // 8-bit, with a chunk after the samples, which must not be read as samples.
      {"eight", Wave(Fmt(1, 1, 8000, 8) + Chunk("data", std::string(bytes.begin(), bytes.end())) + Chunk("LIST", "tail")),
       eightBit, 1},
  };
  for (const Case& c : cases) {
    std::ofstream(dataDir_ / "Audio" / (std::string(c.name) + ".wav"), std::ios::binary) << c.wav;
    auto clip = AudioClip::Load(std::string("Audio/") + c.name);
    ASSERT_TRUE(clip) << c.name;
    EXPECT_EQ(clip->channels(), c.channels) << c.name;
    // Counted in frames, so the stereo clip's 600 values also give 300.
    EXPECT_EQ(clip->samples(), 300) << c.name;
    // Asking for the channels and the length must not have read the samples.
    EXPECT_FALSE(clip->loaded()) << c.name;
    EXPECT_EQ(clip->data(), c.samples) << c.name;
    EXPECT_TRUE(clip->loaded()) << c.name;
    clip->UnloadAudioData();
    EXPECT_EQ(clip->data(), c.samples) << c.name;
  }

  auto gone = AudioClip::Load("Audio/sixteen");
  ASSERT_TRUE(gone);
  // The samples alone need 1200 bytes, so they can no longer be read from the shortened file.
  std::filesystem::resize_file(dataDir_ / "Audio/sixteen.wav", 100);
  engine::LogCapture log;
  EXPECT_TRUE(gone->data().empty());
  // The second request must come back empty without adding another warning.
  EXPECT_TRUE(gone->data().empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(gone->samples(), 300);  // the length stays what the file said
}

// The browser's music arrives after its clip was handed out: the clip, even one read from a
// file, takes the new samples, format and length.
TEST_F(AudioClipTest, ReplacedSamplesTakeTheClipsPlace) {
  AudioClip::SetResourcesRoot(dataDir_.string());
  std::filesystem::create_directories(dataDir_ / "Audio");
  std::ofstream(dataDir_ / "Audio" / "old.wav", std::ios::binary)
      << AudioClip("old", 1, 8000, std::vector<int16_t>(80, 7)).EncodeWav();
  auto clip = AudioClip::Load("Audio/old");
  ASSERT_TRUE(clip);
  const std::vector<int16_t> fresh(2 * 22050, -3);
  clip->ReplaceSamples(2, 22050, fresh);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->samples(), 22050);
  EXPECT_FLOAT_EQ(clip->length(), 1.0f);
  EXPECT_EQ(clip->data(), fresh);
}

}  // namespace
