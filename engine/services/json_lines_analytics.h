#pragma once
// Appends each progression event as one compact JSON line to "analytics.jsonl" in the
// persistent data directory (or a given file), for example
// {"event":"progression","status":"start","progression01":"00001","progression02":"","score":12}.
// The score is left out when the event has none.
#include <string>

#include "engine/services/analytics_service.h"

namespace engine {

class JsonLinesAnalytics final : public AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // An empty path means persistentDataPath() + "/analytics.jsonl", read at each event so a
  // changed data directory is followed.
  explicit JsonLinesAnalytics(std::string path = {}) : path_(std::move(path)) {}

  void AddProgressionEvent(const ProgressionEvent& event) override;

  std::string path() const;
  static std::string FormatLine(const ProgressionEvent& event);
  static const char* StatusName(ProgressionStatus status);

 private:
  std::string path_;
};

}  // namespace engine
