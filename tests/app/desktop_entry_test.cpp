// The menu entry speaks both of the game's languages.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace {

TEST(DesktopEntryTest, EveryTextAPlayerReadsHasARussianTwin) {
  std::ifstream file(GLOWGATE_DESKTOP_ENTRY);
  ASSERT_TRUE(file) << GLOWGATE_DESKTOP_ENTRY;
  std::map<std::string, std::string> entry;
  for (std::string line; std::getline(file, line);) {
    const size_t eq = line.find('=');
    if (eq != std::string::npos) entry[line.substr(0, eq)] = line.substr(eq + 1);
  }
  // The name is the game's own and stays as it is.
  for (const char* key : {"GenericName", "Comment", "Keywords"}) {
    EXPECT_FALSE(entry[key].empty()) << key;
    EXPECT_FALSE(entry[std::string(key) + "[ru]"].empty()) << key << "[ru]";
  }
}

}  // namespace
