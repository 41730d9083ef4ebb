#include "engine/services/json_lines_analytics.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace engine {

const char* JsonLinesAnalytics::StatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  return "start";
}

std::string JsonLinesAnalytics::FormatLine(const ProgressionEvent& event) {
  nlohmann::ordered_json line;
  line["event"] = "progression";
  line["status"] = StatusName(event.status);
  line["progression01"] = event.progression01;
  line["progression02"] = event.progression02;
  if (event.score) line["score"] = *event.score;
  // Replace rather than throw on a name that is not valid UTF-8.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string JsonLinesAnalytics::path() const {
  return !path_.empty() ? path_ : Application::persistentDataPath() + "/" + kFileName;
}

void JsonLinesAnalytics::AddProgressionEvent(const ProgressionEvent& event) {
  std::string file = path();
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(file).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::ofstream out(file, std::ios::app | std::ios::binary);
  // Flushed here so that a full disk is noticed now, not lost when the stream closes.
  if (out) out << FormatLine(event) << '\n' << std::flush;
  if (!out) Log::Warning("Analytics: cannot write " + file);
}

}  // namespace engine
