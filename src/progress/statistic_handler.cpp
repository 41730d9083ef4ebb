/*
 * Turns a level's start, completion or failure into a progression event and hands it to whichever
 * analytics service is current at that moment. The public senders differ only in the status and in
 * whether a score goes along, and no state is kept between calls.
 */
#include "src/progress/statistic_handler.h"

#include <cstdio>

#include "engine/core/application.h"
#include "engine/services/analytics_service.h"

namespace game {
namespace {

void Send(engine::ProgressionStatus status, int level, std::optional<int> score) {
  engine::ProgressionEvent event;
  event.status = status;
  event.progression01 = engine::Application::version();
  event.progression02 = StatisticHandler::FormatLevel(level);
  event.score = score;
  engine::AnalyticsService::Current().AddProgressionEvent(event);
}

}  // namespace

std::string StatisticHandler::FormatLevel(int level) {
  // The sign goes before the padding: -7 is "-00007".
  const long long value = level;
  char buffer[24];
  // Negated as a long long, so the smallest int cannot overflow: it becomes "-2147483648", 11
  // characters, which fits the buffer.
  std::snprintf(buffer, sizeof buffer, "%s%05lld", value < 0 ? "-" : "", value < 0 ? -value : value);
  return buffer;
}

void StatisticHandler::SendLevelStart(int currentLevel) {
  Send(engine::ProgressionStatus::Start, currentLevel, std::nullopt);
}

void StatisticHandler::SendLevelComplete(int currentLevel, int score) {
  Send(engine::ProgressionStatus::Complete, currentLevel, score);
}

void StatisticHandler::SendLevelFail(int currentLevel, int score) {
  Send(engine::ProgressionStatus::Fail, currentLevel, score);
}

}  // namespace game
