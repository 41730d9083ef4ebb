#include "app/headless_demo.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/application.h"
#include "engine/core/input.h"
#include "tools/demo/demo.h"
#if GLOWGATE_HAVE_SDL
#include "engine/backend/sdl/screenshot.h"
#endif

namespace app {
namespace {

#if GLOWGATE_HAVE_SDL
// Seconds of demo time at which the plain demo takes its screenshots.
constexpr float kDemoShotSeconds[] = {3.0f, 8.0f, 20.0f};
#endif

// A plain .png file whose folder exists or can be made.
bool PrepareScreenshotPath(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path file(path);
  std::error_code ec;
  if (fs::is_directory(file, ec)) {
    std::fprintf(stderr, "--screenshot: \"%s\" is a folder\n", path.c_str());
    return false;
  }
  const fs::path folder = file.parent_path();
  if (!folder.empty()) {
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
      std::fprintf(stderr, "--screenshot: cannot make the folder \"%s\"\n", folder.string().c_str());
      return false;
    }
  }
  // Find out now rather than after a minute of play; a trial file is removed again.
  const bool existed = fs::exists(file, ec);
  if (std::FILE* probe = std::fopen(path.c_str(), "ab")) {
    std::fclose(probe);
    if (!existed) fs::remove(file, ec);
  } else {
    std::fprintf(stderr, "--screenshot: cannot write \"%s\"\n", path.c_str());
    return false;
  }
  return true;
}

// "shot.png" at 4.5 s -> "shot-4.5s.png", for a series of screenshots.
std::string NumberedPath(const std::string& path, float seconds) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "-%gs", static_cast<double>(seconds));
  return SuffixedPath(path, stamp);
}

struct PlannedShot {
  int frame = 0;
  std::string path;
};

}  // namespace

int PlayHeadlessDemo(const CommandLine& line) {
#if !GLOWGATE_HAVE_SDL
  if (!line.screenshot.empty()) {
    std::fprintf(stderr, "--screenshot needs the SDL front end, which this build does not have\n");
    return 2;
  }
#endif
  if (!line.screenshot.empty() && !PrepareScreenshotPath(line.screenshot)) return 2;

  engine::HeadlessBackend backend;
  demo::DemoOptions options;
  if (line.frames > 0) options.frames = line.frames;
  if (line.seedGiven) options.seed = line.seed;
  options.ads = line.ads;
  options.world = line.world;
  const int frameBudget = options.frames;
  auto frameAt = [&](float seconds) { return static_cast<int>(std::lround(seconds / backend.frameTime())); };
  std::vector<PlannedShot> shots;
  std::string demoShotFolder;
  if (!line.screenshot.empty()) {
    if (line.screenshotEvery > 0.0f) {
      for (float t = line.screenshotAt; frameAt(t) <= frameBudget; t += line.screenshotEvery) {
        shots.push_back({frameAt(t), NumberedPath(line.screenshot, t)});
      }
    } else {
      shots.push_back({frameAt(line.screenshotAt), line.screenshot});
    }
  } else {
#if GLOWGATE_HAVE_SDL
    const std::filesystem::path folder = std::filesystem::path(engine::Application::persistentDataPath()) / "screenshots";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!ec) {
      demoShotFolder = folder.string();
      for (float t : kDemoShotSeconds) {
        if (frameAt(t) > frameBudget) continue;
        char name[32];
        std::snprintf(name, sizeof name, "demo-%02ds.png", static_cast<int>(t));
        shots.push_back({frameAt(t), (folder / name).string()});
      }
    }
#endif
  }
#if GLOWGATE_HAVE_SDL
  engine::Screenshot screenshot(engine::Screen::width(), engine::Screen::height());
#endif
  size_t nextShot = 0;
  int shotsWritten = 0;
  bool shotFailed = false;
  auto takeDueShots = [&](int frame, bool last) {
    while (nextShot < shots.size() && (shots[nextShot].frame <= frame || last)) {
#if GLOWGATE_HAVE_SDL
      const std::string& path = shots[nextShot].path;
      std::string error;
      if (screenshot.Take(path, &error)) {
        ++shotsWritten;
        if (demoShotFolder.empty()) std::printf("screenshot: %s\n", path.c_str());
      } else {
        std::fprintf(stderr, "screenshot failed: %s\n", error.c_str());
        shotFailed = true;
      }
#endif
      ++nextShot;
    }
  };
  options.afterFrame = [&](int frame) { takeDueShots(frame, false); };
  // Screenshots asked for after the demo ended show its last frame.
  options.atEnd = [&] { takeDueShots(frameBudget, true); };
  const demo::DemoSummary summary = demo::RunDemo(options, backend);
  if (line.world >= 0 && !summary.worldPicked) {
    std::fprintf(stderr, "world %d is not owned yet; the demo played the worlds it owned\n", line.world);
  }
  std::printf("%s\n", summary.Line().c_str());
  if (!demoShotFolder.empty()) std::printf("screenshots: %d written to %s\n", shotsWritten, demoShotFolder.c_str());
  // Seen at once, even when a checker ends the process before the buffers would be.
  std::fflush(stdout);
  if (!summary.failure.empty()) {
    std::fprintf(stderr, "glowgate: %s\n", summary.failure.c_str());
    return 1;
  }
  return shotFailed ? 1 : 0;
}

}  // namespace app
