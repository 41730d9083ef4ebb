// Loading one save bit from its file: an ordinary one, and a well-formed one of 50 MB that no
// game wrote, which must cost no more than the size limit lets it.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "src/progress/file_utils.h"
#include "src/progress/level_progress_bit.h"
#include "support/alloc_counter.h"

namespace {

// {"currentLevel":31,"currentScore":120,"bestScore":900} padded with a member to `size` bytes.
std::string SaveOfSize(size_t size) {
  const std::string head = R"({"currentLevel":31,"currentScore":120,"bestScore":900)";
  if (size <= head.size() + 12) return game::FileUtils::Encode(head + "}");
  return game::FileUtils::Encode(head + R"(,"pad":")" + std::string(size - head.size() - 10, ' ') + "\"}");
}

void BM_LoadSaveBit(benchmark::State& state) {
  engine::Log::SetEcho(false);
  char folder[] = "/tmp/glowgate-bench-XXXXXX";
  engine::Application::SetPersistentDataPath(mkdtemp(folder));
  const std::string bytes = SaveOfSize(static_cast<size_t>(state.range(0)));
  const std::string path = game::FileUtils::PathOf("levelprogress_savedata");
  uint64_t allocated = 0, loads = 0;
  for (auto _ : state) {
    // An unreadable file is moved aside by the load: every round starts from the same file.
    state.PauseTiming();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    const uint64_t before = bench_support::AllocBytes();
    state.ResumeTiming();
    game::LevelProgressBit bit;
    bit.Load();
    benchmark::DoNotOptimize(bit.currentLevel);
    allocated += bench_support::AllocBytes() - before;
    ++loads;
  }
  state.counters["bytes_allocated_per_load"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(loads));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadSaveBit)->Arg(55)->Arg(50 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace
