// The one-pass scrambler of save text against the three steps it stands for: to UTF-16, every
// unit exclusive-or'ed with the key, back to UTF-8 (the save format's Scramble in between).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "src/progress/file_utils.h"
#include "src/progress/text_encoding.h"

namespace {

using game::FileUtils;

std::string ThreeSteps(const std::string& text, const std::string& key) {
  std::u16string units = game::Utf8ToUtf16(text);
  for (size_t i = 0; i < units.size(); ++i) units[i] ^= static_cast<char16_t>(key[i % key.size()]);
  return game::Utf16ToUtf8(units);
}

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) out += std::string{digits[b >> 4], digits[b & 15], ' '};
  return out;
}

TEST(XorUtf16Units, MatchesTheThreeStepsOnWellAndBadlyFormedText) {
  const std::string ascii27(27, 'a');  // puts the next unit on the last key unit
  const std::string cases[] = {
      "",
      "{\"currentLevel\":12,\"bestScore\":2147483647}",
      std::string(100, ' '),  // many whole eight-byte blocks, with the key wrapping inside them
      "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82",  // two-byte letters
      "\xe2\x82\xac\xef\xbf\xbd",                          // three bytes, U+FFFD itself
      "\xf0\x9f\x98\x80 and \xf4\x8f\xbf\xbf",             // a pair, the last code point
      ascii27 + "\xf0\x9f\x98\x80",                        // a pair split across the key's wrap
      "abcdefg\xc3\xa9hijklmnop",                          // a letter breaking up a block
      "\x80\xbf\xc0\xc1\xf5\xff",                          // bytes that start nothing
      "\xc3",                                              // ends inside a sequence
      "\xe2\x82",
      "\xf0\x9f\x98",
      "\xe2(\xa1",                                         // broken by a non-continuation
      "\xc0\xaf\xe0\x80\xaf\xf0\x80\x80\xaf",              // overlong forms
      "\xed\xa0\x80\xed\xbf\xbf",                          // encoded surrogates
      "\xf4\x90\x80\x80",                                  // above U+10FFFF
      std::string("nul\0inside", 10),
  };
  // The save key, a key shorter than a block and one too long to be taken block by block.
  const std::string keys[] = {FileUtils::key(), "k", std::string(70, 'Q') + "z"};
  for (const std::string& key : keys) {
    for (const std::string& text : cases) {
      EXPECT_EQ(Hex(game::XorUtf16Units(text, key)), Hex(ThreeSteps(text, key))) << Hex(text) << "key " << key;
    }
  }
}

TEST(XorUtf16Units, MatchesTheThreeStepsOnRandomBytes) {
  std::mt19937 random(20261223);
  // Mostly ASCII with some high bytes, so that blocks, sequences and broken sequences mix.
  std::uniform_int_distribution<int> length(0, 90);
  std::uniform_int_distribution<int> byte(0, 255);
  std::bernoulli_distribution high(0.2);
  for (int round = 0; round < 3000; ++round) {
    std::string text(static_cast<size_t>(length(random)), '\0');
    for (char& c : text) c = static_cast<char>(high(random) ? byte(random) : byte(random) & 0x7F);
    ASSERT_EQ(Hex(game::XorUtf16Units(text, FileUtils::key())), Hex(ThreeSteps(text, FileUtils::key()))) << Hex(text);
  }
}

TEST(XorUtf16Units, IsItsOwnInverseOnWellFormedText) {
  const std::string text = "{\"k\":\"Привет, \xf0\x9f\x98\x80!\"}" + std::string(40, 'x');
  EXPECT_EQ(game::XorUtf16Units(game::XorUtf16Units(text, FileUtils::key()), FileUtils::key()), text);
  EXPECT_EQ(FileUtils::Decode(FileUtils::Encode(text), nullptr), text);
}

}  // namespace
