#include "engine/core/save_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/engine_fixture.h"

namespace {

class SaveFileKeepingTest : public testing_support::EngineTest {
 protected:
  std::string PathOf(const std::string& name) const { return (dataDir_ / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }
};

TEST_F(SaveFileKeepingTest, ReadsUpToTheLimitAndRefusesOneByteMore) {
  Write("at", std::string(100, 'a'));
  Write("over", std::string(101, 'a'));
  std::string error;
  bool opened = false;
  EXPECT_EQ(engine::ReadFileUpTo(PathOf("at"), 100, &error, &opened), std::string(100, 'a'));
  EXPECT_TRUE(opened);
  EXPECT_FALSE(engine::ReadFileUpTo(PathOf("over"), 100, &error, &opened));
  EXPECT_TRUE(opened);
  EXPECT_NE(error.find("more than 100 bytes"), std::string::npos) << error;
  EXPECT_FALSE(engine::ReadFileUpTo(PathOf("none"), 100, &error, &opened));
  EXPECT_FALSE(opened);
}

// Copies are numbered on from the highest there, whatever gaps lie below, and only the newest
// few stay; other files with similar names are left alone.
TEST_F(SaveFileKeepingTest, KeptCopiesAreNumberedOnAndOnlyTheNewestStay) {
  Write("bit.unreadable-7", "seven");
  Write("bit.unreadable-x", "not a copy");
  Write("bits.unreadable-9", "another file's copy");
  for (int i = 8; i <= 11; ++i) {
    Write("bit", "version " + std::to_string(i));
    std::string error;
    const auto copy = engine::KeepUnreadableFile(PathOf("bit"), 3, &error);
    ASSERT_TRUE(copy) << error;
    EXPECT_EQ(*copy, PathOf("bit.unreadable-" + std::to_string(i)));
    EXPECT_FALSE(Exists("bit"));
  }
  EXPECT_FALSE(Exists("bit.unreadable-7"));
  EXPECT_FALSE(Exists("bit.unreadable-8"));
  for (int i = 9; i <= 11; ++i) EXPECT_EQ(Read("bit.unreadable-" + std::to_string(i)), "version " + std::to_string(i));
  EXPECT_EQ(Read("bit.unreadable-x"), "not a copy");
  EXPECT_EQ(Read("bits.unreadable-9"), "another file's copy");

  std::string error;
  EXPECT_FALSE(engine::KeepUnreadableFile(PathOf("gone"), 3, &error));
  EXPECT_NE(error.find(PathOf("gone")), std::string::npos) << error;
}

}  // namespace
