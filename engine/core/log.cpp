/*
 * Routes each message either to the live captures or, when there are none, to stderr. Captures
 * form a linked stack headed by g_capture: constructing one pushes it, destroying it pops it, and
 * Write walks the chain so that nested captures all record. The links stay right only when
 * captures are destroyed in reverse order of construction, as scoped locals are.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {
LogCapture* g_capture = nullptr;
bool g_echo = true;
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "";
}
}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::SetEcho(bool echo) { g_echo = echo; }

void Log::Write(LogLevel level, std::string_view message) {
  if (g_capture != nullptr) {
    for (LogCapture* c = g_capture; c != nullptr; c = c->previous_) c->entries_.push_back({level, std::string(message)});
    return;
  }
  if (g_echo) {
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
  }
}

LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = previous_; }

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
  for (const auto& e : entries_) {
    if (e.level == level && e.message == message) return true;
  }
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const auto& e : entries_) n += e.level == level ? 1 : 0;
  return n;
}

}  // namespace engine
