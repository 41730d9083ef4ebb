// A writer killed at any moment while it rewrites a save bit never leaves a file that fails
// to load: the file is always the previous complete write or the next one. The killed writer is
// a forked copy of this process, which has no worker thread of its own: it writes the bytes the
// bit's Save hands over with the same atomic write the worker thread makes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/core/file_io.h"
#include "progress/progress_fixture.h"
#include "src/progress/file_utils.h"
#include "src/progress/json_utils.h"
#include "src/progress/level_progress_bit.h"

namespace {

using progress_testing::ProgressTest;

class SaveCrashSafetyTest : public ProgressTest {};

TEST_F(SaveCrashSafetyTest, KilledWriterLeavesALoadableFile) {
  game::LevelProgressBit seed;
  seed.currentLevel = 1;
  seed.currentScore = 3;
  seed.bestScore = 7;
  seed.Save();
  // The seed lands before any fork: a child writing the same temporary file as this process's
  // writer thread would be two writers, which is not what is tried here.
  engine::FinishFileWrites();

  std::mt19937 random(20261223);
  std::uniform_int_distribution<int> delayUs(0, 15000);
  int lastSeen = 1;
  // Three seconds, and on a slow (instrumented) build on until there were enough kills.
  const auto start = std::chrono::steady_clock::now();
  const auto enough = [&](int kills) {
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return (elapsed >= std::chrono::seconds(3) && kills > 50) || elapsed >= std::chrono::seconds(60);
  };
  int kills = 0;
  while (!enough(kills)) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The writer: the level grows by one per write, the other members follow it.
      game::LevelProgressBit bit;
      bit.currentLevel = lastSeen;
      for (;;) {
        ++bit.currentLevel;
        bit.currentScore = bit.currentLevel * 3;
        bit.bestScore = bit.currentLevel * 7;
        engine::WriteFileAtomically(game::FileUtils::PathOf(bit.fileName()),
                                    game::FileUtils::Encode(game::JsonUtils::ToJson(bit)));
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ++kills;

    engine::LogCapture log;
    game::LevelProgressBit bit;
    bit.Load();
    ASSERT_TRUE(log.entries().empty()) << log.entries()[0].message;
    ASSERT_GE(bit.currentLevel, lastSeen);
    ASSERT_EQ(bit.currentScore, bit.currentLevel * 3);
    ASSERT_EQ(bit.bestScore, bit.currentLevel * 7);
    lastSeen = bit.currentLevel;
  }
  EXPECT_GT(kills, 50);
  EXPECT_GT(lastSeen, 1);  // the writer did get writes done between the kills
}

}  // namespace
