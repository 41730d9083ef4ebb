#include <gtest/gtest.h>

#include <string>

#include "engine/core/file_io.h"
#include "src/progress/file_utils.h"
#include "support/engine_fixture.h"
#include "tools/soak/soak.h"

namespace {

using SoakTest = testing_support::EngineTest;

// A few levels, so the tool itself keeps working; the long run is `make soak`.
TEST_F(SoakTest, AFewLevelsPassEveryCheckAndABrokenSaveFileIsCaught) {
  soak::SoakOptions options;
  options.levels = 4;
  options.settledLevel = 2;
  // Memory after so few levels says nothing; the long run checks it.
  options.memoryMarginMiB = 1024.0;
  const soak::SoakReport report = soak::RunSoak(options, backend_);
  for (const std::string& failure : report.failures) ADD_FAILURE() << failure;
  EXPECT_EQ(report.levels, 4);
  EXPECT_EQ(report.checks, 4);
  EXPECT_EQ(report.won + report.lost, 4);
  EXPECT_FALSE(report.pools.empty());
  EXPECT_GT(report.rssEndMiB, 0.0);

  const std::string path = game::FileUtils::PathOf("worlds_savedata");
  const auto bytes = engine::ReadFile(path);
  ASSERT_TRUE(bytes && bytes->size() > 4);
  ASSERT_TRUE(engine::WriteFileAtomically(path, bytes->substr(0, bytes->size() - 3)));
  int broken = 0;
  for (const soak::SaveFileState& file : soak::ReadSaveFiles()) {
    EXPECT_TRUE(file.written) << file.name;
    if (!file.error.empty()) {
      ++broken;
      EXPECT_EQ(file.name, "worlds_savedata");
    }
  }
  EXPECT_EQ(broken, 1);
}

}  // namespace
