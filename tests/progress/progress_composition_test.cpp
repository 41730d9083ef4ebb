// The progress modules composed in start-up order on a fresh installation.
#include <gtest/gtest.h>

#include "progress/progress_fixture.h"
#include "src/audio/vibration_controller.h"
#include "src/progress/game_progress_controller.h"
#include "src/progress/game_settings_controller.h"
#include "src/progress/league_progress_controller.h"
#include "src/progress/level_progress_controller.h"
#include "src/progress/rewards_module.h"
#include "src/progress/statistic_handler.h"

namespace {

// Builds the game's progress modules around one BitModule over an empty save folder, then compares
// what lies on disk with what the modules report. Construction order is part of the check, because
// the bits are expected in the BitModule in the order in which their owners were built. At first
// the saves exist but hold nothing, and real text appears only when a frame runs the scheduled
// write. TearDown undoes the locale variable and the vibration setting, which would otherwise leak
// into the next test.
class ProgressCompositionTest : public progress_testing::ProgressTest {
 protected:
  void TearDown() override {
    unsetenv("LC_ALL");
    game::VibrationController::SetVibration(false);
    ProgressTest::TearDown();
  }
};

TEST_F(ProgressCompositionTest, FreshStartLeavesFiveEmptyFilesAndDefaults) {
  // The default language follows the system locale, so it is pinned here; otherwise the English
  // check below would depend on the machine.
  setenv("LC_ALL", "en_US.UTF-8", 1);
  engine::LogCapture log;
  game::BitModule bits;
  game::GameSettingsController settings(bits);
  game::LevelProgressController level(bits);
  game::StatisticHandler statistics;
  game::WorldModule worlds(bits, nullptr);
  game::RewardsModule rewards(worlds);
  game::LeagueProgressController leagues(bits, rewards);
  game::GameProgressController progress(level, leagues, statistics);
  game::Localization::Init(bits);
  EXPECT_TRUE(log.entries().empty());

  const char* files[] = {"gamesettings_savedata", "levelprogress_savedata", "worlds_savedata",
                         "gameprogress_savedata", "localization_savedata"};
  // An assertion, because the loop below indexes five entries.
  ASSERT_EQ(bits.bits().size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(bits.bits()[i]->fileName(), files[i]);  // registration order
    EXPECT_TRUE(std::filesystem::is_regular_file(SavePath(files[i])));
    EXPECT_EQ(ReadSave(files[i]), "") << files[i];
  }
  EXPECT_TRUE(settings.HasVibration());
  EXPECT_EQ(progress.levelProgress().GetCurrentLevel(), 1);
  EXPECT_EQ(progress.leagueProgress().GetCurrentLeagueId(), 40);
  EXPECT_EQ(worlds.GetCurrentWorld()->ID(), 0);
  EXPECT_EQ(game::Localization::currentLanguage(), game::Language::English);

  // Applying the start world is a change: its full text is written a frame later.
  NextFrame();
  EXPECT_EQ(ReadSave("worlds_savedata"), Scrambled(R"({"unlockedWorlds":[0],"unseenWorlds":[],"currentWorld":0})"));
  EXPECT_EQ(ReadSave("levelprogress_savedata"), "");
}

}  // namespace
