#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "src/progress/file_utils.h"
#include "support/engine_fixture.h"
#include "tools/demo/demo.h"

namespace {

class DemoTest : public testing_support::EngineTest {
 protected:
  // The folder lies inside dataDir_, so the base TearDown removes it. The persistent data path
  // stays on the latest folder after the call, which is why the save file check below names its
  // folder in full.
  demo::DemoSummary RunIn(const std::string& folder, const demo::DemoOptions& options) {
    const std::filesystem::path data = dataDir_ / folder;
    std::filesystem::create_directories(data);
    engine::Application::SetPersistentDataPath(data.string());
    return demo::RunDemo(options, backend_);
  }
};

TEST_F(DemoTest, TwentyMinutesWinLevelsClimbALeagueRepeatExactlyAndLeaveSaveFilesThatDecode) {
  demo::DemoOptions options;
  options.frames = 72000;
  options.seed = 11;
  const demo::DemoSummary first = RunIn("first", options);
  EXPECT_EQ(first.frames, 72000);
  EXPECT_GE(first.won, 3);
  EXPECT_LE(first.league, 39);
  EXPECT_GE(first.worldsOwned, 2);
  EXPECT_EQ(first.levelsPlayed, first.won + first.lost);
  EXPECT_GT(first.frameMedianMs, 0.0);
  EXPECT_GE(first.frameP99Ms, first.frameMedianMs);

  EXPECT_EQ(first.failure, "");

  const demo::DemoSummary second = RunIn("second", options);
  EXPECT_EQ(second.GameLine(), first.GameLine());

  // The demo visits the settings too, so every file has been written.
  for (const char* name : {"gamesettings_savedata", "levelprogress_savedata", "worlds_savedata",
                           "gameprogress_savedata", "localization_savedata"}) {
    const auto bytes = engine::ReadFile((dataDir_ / "first" / name).string());
    ASSERT_TRUE(bytes.has_value()) << name;
    std::string error;
    const auto text = game::FileUtils::Decode(*bytes, &error);
    ASSERT_TRUE(text.has_value()) << name << ": " << error;
    EXPECT_TRUE(nlohmann::json::parse(*text, nullptr, false).is_object()) << name << ": " << *text;
  }
}

// Budgets that end before the main window is up, or while the demo is in the settings or the
// world shop: the demo stops where it is and still sums up.
TEST_F(DemoTest, ABudgetTooSmallToReachTheMainWindowStillEndsWithASummary) {
  for (const int frames : {1, 2, 3, 10, 60, 90}) {
    for (const int world : {-1, 0}) {
      SCOPED_TRACE("frames " + std::to_string(frames) + ", world " + std::to_string(world));
      demo::DemoOptions options;
      options.frames = frames;
      options.world = world;
      const demo::DemoSummary summary =
          RunIn("tiny-" + std::to_string(frames) + "-" + std::to_string(world + 1), options);
      EXPECT_EQ(summary.frames, frames);
      EXPECT_EQ(summary.levelsPlayed, 0);
      EXPECT_EQ(summary.failure, "") << "running out of frames is no failure";
    }
  }
}

// A run that could not load its data, or keep what it played, says why in one line.
TEST_F(DemoTest, ARunThatCannotLoadItsDataOrSaveItsProgressSaysWhy) {
  const std::filesystem::path file = dataDir_ / "a-file";
  std::ofstream(file) << "not a folder";
  const struct {
    const char* what;
    std::filesystem::path saves;
    std::filesystem::path assets;  // empty: the shipped data
    const char* says;
  } cases[] = {
      {"saves folder is a file", file, {}, "progress could not be saved ("},
      {"saves folder name too long", dataDir_ / std::string(300, 'x'), {}, "progress could not be saved ("},
      {"no game data", dataDir_ / "saves", dataDir_ / "nowhere",
       "the game data could not be loaded: The file is missing or cannot be read. ("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Application::SetPersistentDataPath(c.saves.string());
    if (!c.assets.empty()) engine::Application::SetStreamingAssetsPath(c.assets.string());
    demo::DemoOptions options;
    options.frames = 600;
    engine::LogCapture log;
    const demo::DemoSummary summary = demo::RunDemo(options, backend_);
    engine::Application::SetStreamingAssetsPath("");
    EXPECT_EQ(summary.failure.rfind(c.says, 0), 0u) << summary.failure;
    EXPECT_EQ(summary.failure.find('\n'), std::string::npos) << summary.failure;
    EXPECT_LT(summary.frames, c.assets.empty() ? 601 : 120) << "a failed load ends the run at once";
  }
}

// The demo reads and closes the notice about a damaged save as a player would, and plays on.
TEST_F(DemoTest, ADamagedSaveIsKeptAsideAndTheDemoIsToldOnce) {
  const std::filesystem::path data = dataDir_ / "damaged";
  std::filesystem::create_directories(data);
  std::ofstream(data / "gameprogress_savedata", std::ios::binary) << "\x3a{\"totalProgress\":100";
  demo::DemoOptions options;
  options.frames = 1200;
  const demo::DemoSummary first = RunIn("damaged", options);
  EXPECT_EQ(first.notices, 1);
  EXPECT_NE(first.GameLine().find("notices 1"), std::string::npos) << first.GameLine();
  EXPECT_EQ(engine::ReadFile((data / "gameprogress_savedata.unreadable-1").string()), "\x3a{\"totalProgress\":100");
  EXPECT_EQ(RunIn("damaged", options).notices, 0);
}

TEST_F(DemoTest, ADifferentSeedPlaysADifferentGame) {
  demo::DemoOptions options;
  options.frames = 12000;
  options.seed = 11;
  const std::string eleven = RunIn("eleven", options).GameLine();
  options.seed = 12;
  EXPECT_NE(RunIn("twelve", options).GameLine(), eleven);
}

}  // namespace
