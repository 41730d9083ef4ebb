#pragma once
// The soak run: the self-playing demo for hundreds of levels, careless and good play mixed,
// with the house ads switched at random between levels and continues taken or refused at
// random. After every level, at the main window, it checks what a long sitting wears down:
// every pool within its capacity, every save file decodable, and the process's memory.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class HeadlessBackend;
}

namespace soak {

struct SoakOptions {
  int levels = 300;
  uint32_t seed = 1;
  // The level after which memory must stay flat, and by how much it may still grow.
  int settledLevel = 10;
  double memoryMarginMiB = 2.0;
};

struct PoolPeak {
  std::string name;
  size_t peak = 0;
  int size = 0;  // 0: unlimited
};

struct SoakReport {
  int levels = 0;
  int won = 0;
  int lost = 0;
  int continues = 0;
  int frames = 0;
  // Levels after which the checks ran (every level reached the main window).
  int checks = 0;
  std::vector<PoolPeak> pools;
  // Resident set, and live heap bytes when the allocator tells them (AddressSanitizer), after
  // the settled level and at the end; negative when not measured. The live heap, when known,
  // decides whether memory stayed flat.
  double rssSettledMiB = -1.0;
  double rssEndMiB = -1.0;
  double heapSettledMiB = -1.0;
  double heapEndMiB = -1.0;
  // Levels that started with the house ads always filling, never filling, offline and slow.
  int adLevels[4] = {0, 0, 0, 0};
  int errorsLogged = 0;
  // Save files the run wrote (of five); each was readable after every level.
  int saveFilesWritten = 0;
  // What went wrong, in order; empty when the run passed.
  std::vector<std::string> failures;

  bool passed() const { return failures.empty(); }
  // The one line the soak ends with.
  std::string Line(const SoakOptions& options) const;
};

// Plays in the persistent data folder already set (its saves are used as they are) and
// writes a progress line every ten levels to stderr.
SoakReport RunSoak(const SoakOptions& options, engine::HeadlessBackend& backend);

// One of the five save files as the game would find it at its next start.
struct SaveFileState {
  std::string name;
  // False for a missing or empty file: never written, the game starts it from its defaults.
  bool written = false;
  // Why a written file cannot be decoded; empty when it can.
  std::string error;
};
std::vector<SaveFileState> ReadSaveFiles();

// The resident set of this process in MiB, negative when unknown.
double ResidentMiB();

}  // namespace soak
