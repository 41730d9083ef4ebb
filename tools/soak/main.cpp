// glowgate_soak [--levels N] [--seed N] [--margin MIB] [--data-dir DIR]
// Plays N levels (300) and exits non-zero when a check failed. Without --data-dir it plays in a
// fresh temporary folder, never in the player's own saves.
#include <stdlib.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/application.h"
#include "tools/soak/soak.h"

namespace {

constexpr const char* kUsage = "usage: glowgate_soak [--levels N] [--seed N] [--margin MIB] [--data-dir DIR]\n";

// Accepts only a whole decimal number within the range. Comparing end with text rejects "", the
// check for a closing zero rejects "12x", and errno is cleared first because strtol sets it on
// overflow but does not reset it. On failure out keeps its value.
bool ParseLong(const char* text, long min, long max, long& out) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0 || value < min || value > max) return false;
  out = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  soak::SoakOptions options;
  std::string dataDir;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    long number = 0;
    // An option at the very end has no value; ok is then false, no branch reads the null pointer,
    // and the usage is printed.
    bool ok = value != nullptr;
    if (ok && std::strcmp(arg, "--levels") == 0) {
      // A rejected number leaves 0 here, which is never played because the program exits below.
      ok = ParseLong(value, 1, 10000, number);
      options.levels = static_cast<int>(number);
    } else if (ok && std::strcmp(arg, "--seed") == 0) {
      ok = ParseLong(value, 0, 4294967295L, number);
      options.seed = static_cast<uint32_t>(number);
    } else if (ok && std::strcmp(arg, "--margin") == 0) {
      char* end = nullptr;
      options.memoryMarginMiB = std::strtod(value, &end);
      // strtod also reads "inf" and "nan". Either would make the growth comparisons false and so
      // switch the memory check off.
      ok = end != value && *end == '\0' && std::isfinite(options.memoryMarginMiB) && options.memoryMarginMiB >= 0.0;
    } else if (ok && std::strcmp(arg, "--data-dir") == 0) {
      dataDir = value;
      // An empty folder name means "not given" further down, so it is refused here.
      ok = !dataDir.empty();
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "glowgate_soak: bad argument \"%s\"\n%s", arg, kUsage);
      return 2;
    }
    ++i;
  }
  if (dataDir.empty()) {
    // mkdtemp writes the folder's real name over the six X's, so it needs this writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "glowgate-soak-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::fprintf(stderr, "glowgate_soak: cannot make a temporary folder: %s\n", std::strerror(errno));
      return 1;
    }
    dataDir = pattern;
  }
  std::error_code error;
  std::filesystem::create_directories(dataDir, error);
  // Must come before the run, which plays in the data folder set here.
  engine::Application::SetPersistentDataPath(dataDir);
  std::fprintf(stderr, "soak: %d levels, seed %u, saves in %s\n", options.levels, options.seed, dataDir.c_str());

  engine::HeadlessBackend backend;
  const soak::SoakReport report = soak::RunSoak(options, backend);
  for (const std::string& failure : report.failures) std::fprintf(stderr, "soak: %s\n", failure.c_str());
  std::printf("%s\n", report.Line(options).c_str());
  std::fflush(stdout);
  // 0 means passed and 1 a failed check or no temporary folder; bad arguments have already
  // returned 2.
  return report.passed() ? 0 : 1;
}
