#include "src/content/run_failure.h"

#include "engine/core/scene_object.h"
#include "src/progress/save_errors.h"
#include "src/ui/loading_window.h"

namespace game {

std::string RunFailure() {
  if (const auto* loading = engine::FindFirstActive<LoadingWindow>(); loading != nullptr && loading->failed()) {
    // The screen's reason is English, Russian, then what failed, a line each: the first and
    // the last make the line.
    const std::string& reason = loading->failureReason();
    std::string line = "the game data could not be loaded: " + reason.substr(0, reason.find('\n'));
    if (const size_t last = reason.rfind('\n'); last != std::string::npos) line += " (" + reason.substr(last + 1) + ")";
    return line;
  }
  if (SaveErrors::count() > 0) {
    const int count = SaveErrors::count();
    return "progress could not be saved (" + std::to_string(count) + (count == 1 ? " failure" : " failures") +
           "), the first: " + SaveErrors::first();
  }
  return {};
}

}  // namespace game
