/*
 * Checks the analytics log, a file with one JSON object per line, and what happens when it can't
 * be written. Each event is compared as exact text, so key order and spacing are part of the
 * format.
 */
#include "engine/services/json_lines_analytics.h"

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/log.h"

#include "support/engine_fixture.h"

namespace {

using engine::JsonLinesAnalytics;
using engine::ProgressionEvent;
using engine::ProgressionStatus;

using JsonLinesAnalyticsTest = testing_support::EngineTest;

TEST_F(JsonLinesAnalyticsTest, AppendsOneExactLinePerEvent) {
  JsonLinesAnalytics analytics;
  analytics.AddProgressionEvent({ProgressionStatus::Start, "00001", "", 12});
  // An event without a score leaves the key out, while a score of 0 below is still written.
  analytics.AddProgressionEvent({ProgressionStatus::Fail, "00001", "league 40", std::nullopt});
  analytics.AddProgressionEvent({ProgressionStatus::Complete, "00002", "\"q\"", 0});

  // The writer is still alive here, so each line must have reached the file by the time its call
  // returned.
  std::ifstream in(dataDir_ / "analytics.jsonl");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "{\"event\":\"progression\",\"status\":\"start\",\"progression01\":\"00001\",\"progression02\":\"\",\"score\":12}\n"
            "{\"event\":\"progression\",\"status\":\"fail\",\"progression01\":\"00001\",\"progression02\":\"league 40\"}\n"
            "{\"event\":\"progression\",\"status\":\"complete\",\"progression01\":\"00002\",\"progression02\":\"\\\"q\\\"\",\"score\":0}\n");
}

TEST_F(JsonLinesAnalyticsTest, AWriteThatFailsIsAWarning) {
  std::filesystem::create_directories(dataDir_ / "taken" / "analytics.jsonl");
  std::ofstream(dataDir_ / "plain") << "x";
  std::vector<std::string> paths = {(dataDir_ / "taken" / "analytics.jsonl").string(),  // a folder is in the way
                                    (dataDir_ / "plain" / "analytics.jsonl").string()};  // a file is in the way
  // On Linux this device opens normally and fails only when data is written out, so checking the
  // open alone would miss it.
  if (std::filesystem::exists("/dev/full")) paths.push_back("/dev/full");  // the disk is full
  for (const std::string& path : paths) {
    engine::LogCapture log;
    JsonLinesAnalytics(path).AddProgressionEvent({ProgressionStatus::Start, "00001", "", 1});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Analytics: cannot write " + path)) << path;
  }
}

}  // namespace
