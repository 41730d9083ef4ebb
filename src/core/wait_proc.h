#pragma once
// One pending delayed procedure of ProcedureCreator.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace game {

struct WaitProc {
  std::function<void()> del;
  std::string name;
  // Wall-clock bookkeeping for the global stop and resume.
  std::chrono::system_clock::time_point startTime;
  std::optional<std::chrono::system_clock::time_point> stopTime;
  // Delay still to wait when the wait routine is (re)started, in seconds of game time.
  float time = 0.0f;
};

}  // namespace game
