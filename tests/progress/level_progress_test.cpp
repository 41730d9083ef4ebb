// Level number, run score, best score and the statistics events around them.
#include <gtest/gtest.h>

#include <vector>

#include "progress/progress_fixture.h"
#include "src/progress/game_progress_controller.h"
#include "src/progress/league_progress_controller.h"
#include "src/progress/level_progress_controller.h"
#include "src/progress/rewards_module.h"
#include "src/progress/statistic_handler.h"
#include "src/progress/world_module.h"

namespace {

using engine::ProgressionStatus;

// Keeps a copy of each progression event in call order; gtest makes a new fixture per test, so the
// list starts empty.
class RecordingAnalytics : public engine::AnalyticsService {
 public:
  void AddProgressionEvent(const engine::ProgressionEvent& event) override { events.push_back(event); }
  std::vector<engine::ProgressionEvent> events;
};

class LevelProgressTest : public progress_testing::ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    engine::AnalyticsService::Install(&analytics_);
  }
  RecordingAnalytics analytics_;
};

// The composition of the progress modules as the game builds them.
struct Progress {
  // Members are built in the order they are declared below, not in the order of this list. Hence
  // statistics, which the list leaves out, is ready before game receives it, and rewards follows
  // worlds. The BitModule is passed by reference and has to outlive this object.
  explicit Progress(game::BitModule& bits)
      : level(bits), worlds(bits, nullptr), rewards(worlds), leagues(bits, rewards), game(level, leagues, statistics) {}
  game::LevelProgressController level;
  game::StatisticHandler statistics;
  game::WorldModule worlds;
  game::RewardsModule rewards;
  game::LeagueProgressController leagues;
  game::GameProgressController game;
};

TEST_F(LevelProgressTest, RunScoreBestScoreAndEventsOverWinsAndADefeat) {
  game::BitModule bits;
  Progress p(bits);
  EXPECT_EQ(p.level.GetCurrentLevel(), 1);
  EXPECT_EQ(p.level.GetScore(), 0);
  EXPECT_EQ(p.level.GetBestScore(), 0);
  EXPECT_FALSE(p.level.HasBestScore());

  std::vector<int> shown;
  game::UIEventManager::OnScoreChanged += [&](int score) { shown.push_back(score); };

  p.game.StartLevel(p.level.GetCurrentLevel());
  p.level.AddScore(15);
  p.level.AddScore(25);
  p.game.RegisterCompleteLevel();
  // The event carries the running score, not the points added: 15, then 15 + 25 = 40. Completing
  // the level raises no further one.
  EXPECT_EQ(shown, (std::vector<int>{15, 40}));
  EXPECT_EQ(p.level.GetCurrentLevel(), 2);
  EXPECT_EQ(p.level.GetBestScore(), 40);
  EXPECT_EQ(p.level.GetScore(), 40);
  EXPECT_TRUE(p.level.HasBestScore());

  p.level.AddScore(25);
  p.game.RegisterCompleteLevel();
  // The score runs on across completed levels, 40 + 25 = 65; only a defeat sets it back to 0.
  EXPECT_EQ(p.level.GetScore(), 65);
  EXPECT_EQ(p.level.GetBestScore(), 65);
  EXPECT_TRUE(p.level.HasBestScore());

  p.level.AddScore(10);
  p.game.RegisterDefeat();
  EXPECT_EQ(p.level.GetScore(), 0);
  // The run stood at 75 when it was lost, yet the best stays 65, because a score counts as best
  // only on completion.
  EXPECT_EQ(p.level.GetBestScore(), 65);
  EXPECT_EQ(p.level.GetCurrentLevel(), 3);
  EXPECT_TRUE(p.level.HasBestScore());  // still from the last completion

  const std::string version = engine::Application::version();
  // Stops the test if events are missing, since the loop below indexes four of them. There is a
  // single Start because StartLevel was called once.
  ASSERT_EQ(analytics_.events.size(), 4u);
  const struct {
    ProgressionStatus status;
    const char* level;
    // Empty for the Start event, and an empty optional equals only another empty one, so a score
    // of 0 there would fail.
    std::optional<int> score;
  } expected[] = {{ProgressionStatus::Start, "00001", std::nullopt},
                  {ProgressionStatus::Complete, "00001", 40},
                  {ProgressionStatus::Complete, "00002", 65},
                  {ProgressionStatus::Fail, "00003", 75}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(analytics_.events[i].status, expected[i].status) << i;
    EXPECT_EQ(analytics_.events[i].progression01, version) << i;
    EXPECT_EQ(analytics_.events[i].progression02, expected[i].level) << i;
    EXPECT_EQ(analytics_.events[i].score, expected[i].score) << i;
  }
  // League points followed: two wins and a loss.
  EXPECT_EQ(p.leagues.GetTotalProgress(), 5);
}

TEST_F(LevelProgressTest, EqualScoreIsNotANewBest) {
  game::BitModule bits;
  game::LevelProgressController level(bits);
  level.AddScore(30);
  level.GoToNextLevel();
  // Sets the score back to 0, so the second run reaches exactly 30 again rather than 60.
  level.ProcessDefeat();
  level.AddScore(30);
  level.GoToNextLevel();
  EXPECT_EQ(level.GetBestScore(), 30);
  // The flag is decided anew on each completion: the first 30 beat 0, the second only equals the
  // best and clears it.
  EXPECT_FALSE(level.HasBestScore());
}

TEST_F(LevelProgressTest, PointsOfAnUnfinishedLevelAreNotStored) {
  {
    game::BitModule bits;
    game::LevelProgressController level(bits);
    level.AddScore(40);
    level.GoToNextLevel();
    // Writes the completed level with its 40 points; the next call finds nothing new to store,
    // because AddScore alone does not mark the save as changed.
    NextFrame();
    level.AddScore(99);  // the game closes during the level
    NextFrame();
  }
  // A new BitModule and controller start from the files, as after a restart.
  game::BitModule bits;
  game::LevelProgressController level(bits);
  EXPECT_EQ(level.GetCurrentLevel(), 2);
  EXPECT_EQ(level.GetScore(), 40);
  EXPECT_EQ(level.GetBestScore(), 40);
  EXPECT_FALSE(level.HasBestScore());  // not persisted
}

TEST_F(LevelProgressTest, StoredValuesAtTheIntegerLimitStayThereInsteadOfWrapping) {
  WriteSave("levelprogress_savedata",
            Scrambled(R"({"currentLevel":2147483647,"currentScore":2147483000,"bestScore":5})"));
  game::BitModule bits;
  game::LevelProgressController level(bits);
  level.AddScore(1000);
  // 2147483000 + 1000 would pass the int limit by 353, so the sum stops at the limit.
  EXPECT_EQ(level.GetScore(), 2147483647);
  level.GoToNextLevel();
  EXPECT_EQ(level.GetCurrentLevel(), 2147483647);
  EXPECT_EQ(level.GetBestScore(), 2147483647);
  NextFrame();
  // Compares the whole file as text, so the order of the keys and the lack of spaces count as well
  // as the values.
  EXPECT_EQ(ReadSave("levelprogress_savedata"),
            Scrambled(R"({"currentLevel":2147483647,"currentScore":2147483647,"bestScore":2147483647})"));
}

// A file may hold levels and scores no play can reach; the game plays from level 1 and counts
// scores from 0, and the next write stores what it plays.
TEST_F(LevelProgressTest, StoredValuesBelowWhatPlayReachesAreRaised) {
  const struct {
    const char* text;
    int level, score, best;
  } cases[] = {
      {R"({"currentLevel":-2147483647,"currentScore":-5,"bestScore":-2147483648})", 1, 0, 0},
      {R"({"currentLevel":0,"currentScore":0,"bestScore":0})", 1, 0, 0},
      {R"({"bestScore":12})", 1, 0, 12},  // members missing from the file arrive as 0
      {R"({"currentLevel":31,"currentScore":-1,"bestScore":700})", 31, 0, 700},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WriteSave("levelprogress_savedata", Scrambled(c.text));
    engine::LogCapture log;
    game::BitModule bits;
    game::LevelProgressController level(bits);
    EXPECT_EQ(level.GetCurrentLevel(), c.level);
    EXPECT_EQ(level.GetScore(), c.score);
    EXPECT_EQ(level.GetBestScore(), c.best);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    level.ProcessDefeat();
    NextFrame();
    EXPECT_EQ(ReadSave("levelprogress_savedata"),
              Scrambled("{\"currentLevel\":" + std::to_string(c.level) + ",\"currentScore\":0,\"bestScore\":" +
                        std::to_string(c.best) + "}"));
  }
}

TEST(StatisticHandlerFormat, PadsTheLevelToFiveDigits) {
  EXPECT_EQ(game::StatisticHandler::FormatLevel(7), "00007");
  EXPECT_EQ(game::StatisticHandler::FormatLevel(12), "00012");
  // Five digits are a minimum, so a longer number is not cut.
  EXPECT_EQ(game::StatisticHandler::FormatLevel(123456), "123456");
  // The sign comes on top of the five digits and the zeros go after it.
  EXPECT_EQ(game::StatisticHandler::FormatLevel(-7), "-00007");
}

}  // namespace
