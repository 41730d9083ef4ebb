#include "tools/synth/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace {

int LargestStep(const std::vector<int16_t>& s) {
  int largest = 0;
  for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
  return largest;
}

int Peak(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

// Synthesising the theme takes seconds: once for all tests.
const std::vector<synth::Piece>& Pieces() {
  static const std::vector<synth::Piece> pieces = synth::AllPieces();
  return pieces;
}

TEST(SynthTest, ThemeIsALongSeamlessLoopBelowFullScale) {
  const auto& pieces = Pieces();
  ASSERT_FALSE(pieces.empty());
  const auto& theme = pieces.front();
  EXPECT_EQ(theme.resourcePath, "Audio/Musics/main_music");
  const auto& s = theme.clip->data();
  // Long enough that its return is not heard every few seconds.
  EXPECT_GT(theme.clip->length(), 30.0f);
  EXPECT_LT(theme.clip->length(), 90.0f);
  // Wrapping from the last sample to the first is no jump: no click at the loop point.
  EXPECT_LE(std::abs(s.back() - s.front()), LargestStep(s));
  EXPECT_LE(Peak(s), static_cast<int>(0.6f * 32767) + 1);
  EXPECT_GT(Peak(s), 0.5f * 32767);
}

TEST(SynthTest, EffectsAreShortCleanAndTellApart) {
  const auto& pieces = Pieces();
  std::set<std::string> paths;
  std::set<int64_t> lengths;
  for (size_t i = 1; i < pieces.size(); ++i) {
    const auto& clip = *pieces[i].clip;
    SCOPED_TRACE(pieces[i].resourcePath);
    EXPECT_EQ(pieces[i].resourcePath.rfind("Audio/Sounds/", 0), 0u);
    paths.insert(pieces[i].resourcePath);
    lengths.insert(clip.samples());
    EXPECT_LT(clip.length(), 1.5f);
    // Starts and stops at silence, so nothing clicks.
    EXPECT_EQ(clip.data().front(), 0);
    EXPECT_LE(std::abs(clip.data().back()), 1);
    EXPECT_LT(Peak(clip.data()), 32767);
  }
  EXPECT_EQ(paths.size(), 4u);
  EXPECT_EQ(lengths.size(), 4u);
  // The same build writes the same sounds.
  EXPECT_EQ(synth::DoorBurst().samples, synth::DoorBurst().samples);
}

}  // namespace
