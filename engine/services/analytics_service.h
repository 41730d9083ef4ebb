#pragma once
// Level-progression analytics. The local implementation appends JSON lines to
// "analytics.jsonl" in the persistent data directory.
#include <optional>
#include <string>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

struct ProgressionEvent {
  ProgressionStatus status = ProgressionStatus::Start;
  std::string progression01;
  std::string progression02;
  std::optional<int> score;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void AddProgressionEvent(const ProgressionEvent& event) = 0;

  // The service chosen at start-up; a silent one until something is installed.
  static AnalyticsService& Current();
  static void Install(AnalyticsService* service);
};

}  // namespace engine
