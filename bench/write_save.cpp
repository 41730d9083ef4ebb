// Writing one save file as the game does. BM_WriteSaveFileNow writes it on the caller's thread
// (WriteFileAtomically: a temporary file, flushed to disk, renamed over the old one), which is
// what a frame would wait for without the save writer; BM_WriteSaveFileLater hands it to the
// save writer's worker thread (WriteFileAtomicallyLater), all that a frame that saves waits for.
// The folder lies in the temporary folder (TMPDIR): the figures are those of the disk under it.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/file_io.h"
#include "src/progress/file_utils.h"

namespace {

// A fresh folder in the temporary folder; empty when none could be made.
std::string FreshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "glowgate-bench-XXXXXX").string();
  return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

// The bytes of a level-progress save.
std::string SaveBytes() {
  return game::FileUtils::Encode(R"({"currentLevel":31,"currentScore":120,"bestScore":900})");
}

void BM_WriteSaveFileNow(benchmark::State& state) {
  const std::string folder = FreshFolder();
  if (folder.empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = folder + "/levelprogress_savedata";
  const std::string bytes = SaveBytes();
  std::string error;
  for (auto _ : state) {
    if (!engine::WriteFileAtomically(path, bytes, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteSaveFileNow)->Unit(benchmark::kMicrosecond);

// A write still queued is replaced by the next one of its path, as when the game saves a bit
// again before the disk is done with it.
void BM_WriteSaveFileLater(benchmark::State& state) {
  const std::string folder = FreshFolder();
  if (folder.empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = folder + "/levelprogress_savedata";
  const std::string bytes = SaveBytes();
  for (auto _ : state) engine::WriteFileAtomicallyLater(path, bytes);
  engine::FinishFileWrites();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteSaveFileLater)->Unit(benchmark::kMicrosecond);

}  // namespace
