// The whole glowgate program from exec to exit, as a player or a script starts it: loading the
// program and its libraries, start-up and shut-down, which no in-process benchmark sees. Every run
// gets a fresh data folder (a first start, with its saves written); cpu_ms is user + system time
// of the child. The figures move with the machine's load: compare runs made back to back, for
// example against another build's program named by GLOWGATE_BENCH_BINARY.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace {

#ifdef GLOWGATE_BINARY
// Runs glowgate with `args` and a fresh data folder; false when it could not run or failed.
bool RunOnce(const std::vector<std::string>& args, double& cpuMs) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "glowgate-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return false;
  const char* other = std::getenv("GLOWGATE_BENCH_BINARY");
  std::vector<std::string> all{other != nullptr && *other != '\0' ? other : GLOWGATE_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  all.insert(all.end(), {"--data-dir", pattern});
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const bool spawned = posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&quiet);
  int status = 1;
  rusage usage{};
  if (spawned) wait4(child, &status, 0, &usage);
  cpuMs += (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
  fs::remove_all(pattern, ec);
  return spawned && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_ProcessStart(benchmark::State& state, std::vector<std::string> args) {
  double cpuMs = 0.0;
  for (auto _ : state) {
    if (!RunOnce(args, cpuMs)) {
      state.SkipWithError("glowgate failed");
      return;
    }
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}

// Loading the program alone.
BENCHMARK_CAPTURE(BM_ProcessStart, version, std::vector<std::string>{"--version"})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
// Start-up, a second of play (no screenshot before the first at three seconds) and shut-down.
BENCHMARK_CAPTURE(BM_ProcessStart, demo_one_second,
                  std::vector<std::string>{"--headless", "--demo", "--frames", "60", "--seed", "11"})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
// The demo as it is meant to be run: a minute of play and its three default screenshots.
BENCHMARK_CAPTURE(BM_ProcessStart, demo_one_minute,
                  std::vector<std::string>{"--headless", "--demo", "--frames", "3600", "--seed", "11"})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace
