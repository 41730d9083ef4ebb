#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/application.h"
#include "engine/services/house_ad_service.h"
#include "engine/core/input.h"
#include "tools/demo/demo.h"
#if GLOWGATE_HAVE_SDL
#include "engine/backend/sdl/png_snapshot.h"
#endif

namespace {

// About a minute of play unless --frames says otherwise.
constexpr int kDemoFrames = 3600;
// Seconds of demo time at which the plain demo takes its pictures.
constexpr float kDemoShotSeconds[] = {3.0f, 8.0f, 20.0f};

struct ScreenshotRequest {
  std::string path;    // empty: the demo's own pictures (with SDL) or none
  float at = 3.0f;     // seconds of demo time
  float every = 0.0f;  // 0: one picture
  int world = -1;      // picked in the world shop when owned
  engine::HouseAdBehaviour ads = engine::HouseAdBehaviour::AlwaysFill;
  int frames = kDemoFrames;
  unsigned seed = 1;
};

constexpr const char* kUsage =
    "usage: glowgate [--headless] [--demo] [--frames N] [--seed N] [--data-dir DIR] [--world N]\n"
    "                [--ads always|never|offline|slow]\n"
    "                [--screenshot PATH.png [--screenshot-at S] [--screenshot-every S]]\n";

// Every bad flag or value: one line saying what is wrong, then the usage.
bool Fail(const char* format, const char* a = "", const char* b = "") {
  std::fprintf(stderr, format, a, b);
  std::fprintf(stderr, "\n%s", kUsage);
  return false;
}

bool ParseSeconds(const char* flag, const char* text, bool allowZero, float& out) {
  char* end = nullptr;
  const float value = std::strtof(text, &end);
  if (end == text || *end != '\0' || !std::isfinite(value) || value < 0.0f || (!allowZero && value == 0.0f)) {
    return Fail(allowZero ? "%s needs a number of seconds, not \"%s\"" : "%s needs a number of seconds above 0, not \"%s\"",
                flag, text);
  }
  out = value;
  return true;
}

bool ParseCount(const char* flag, const char* text, long min, long max, long& out) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0 || value < min || value > max) {
    char what[96];
    std::snprintf(what, sizeof what, "%s needs a whole number from %ld to %ld", flag, min, max);
    return Fail("%s, not \"%s\"", what, text);
  }
  out = value;
  return true;
}

bool ParseAds(const char* text, engine::HouseAdBehaviour& out) {
  if (engine::ParseHouseAdBehaviour(text, out)) return true;
  return Fail("--ads needs always, never, offline or slow, not \"%s\"", text);
}

// The engine reads its own flag (--data-dir) itself; anything else unknown is an error.
bool ParseFlags(int argc, char** argv, ScreenshotRequest& request) {
  bool timing = false;
  if (const char* env = std::getenv("GLOWGATE_ADS"); env != nullptr && *env != '\0') {
    if (!ParseAds(env, request.ads)) return false;
  }
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    const bool hasValue = i + 1 < argc;
    const bool takesValue = std::strcmp(arg, "--screenshot") == 0 || std::strcmp(arg, "--screenshot-at") == 0 ||
                            std::strcmp(arg, "--screenshot-every") == 0 || std::strcmp(arg, "--world") == 0 ||
                            std::strcmp(arg, "--ads") == 0 || std::strcmp(arg, "--frames") == 0 ||
                            std::strcmp(arg, "--seed") == 0 || std::strcmp(arg, "--data-dir") == 0;
    if (takesValue && !hasValue) return Fail("%s needs a value", arg);
    long number = 0;
    if (std::strcmp(arg, "--screenshot") == 0) {
      if (argv[i + 1][0] == '\0') return Fail("--screenshot needs a file name ending in .png");
      request.path = argv[++i];
    } else if (std::strcmp(arg, "--screenshot-at") == 0) {
      if (!ParseSeconds(arg, argv[++i], true, request.at)) return false;
      timing = true;
    } else if (std::strcmp(arg, "--screenshot-every") == 0) {
      if (!ParseSeconds(arg, argv[++i], false, request.every)) return false;
      timing = true;
    } else if (std::strcmp(arg, "--world") == 0) {
      if (!ParseCount(arg, argv[++i], 0, 1000, number)) return false;
      request.world = static_cast<int>(number);
    } else if (std::strcmp(arg, "--frames") == 0) {
      if (!ParseCount(arg, argv[++i], 1, 100000000, number)) return false;
      request.frames = static_cast<int>(number);
    } else if (std::strcmp(arg, "--seed") == 0) {
      if (!ParseCount(arg, argv[++i], 0, 4294967295L, number)) return false;
      request.seed = static_cast<unsigned>(number);
    } else if (std::strcmp(arg, "--ads") == 0) {
      if (!ParseAds(argv[++i], request.ads)) return false;
    } else if (std::strcmp(arg, "--data-dir") == 0) {
      ++i;
    } else if (std::strcmp(arg, "--headless") == 0 || std::strcmp(arg, "--demo") == 0) {
      // The only mode until the window front end lands.
    } else if (std::strncmp(arg, "--data-dir=", 11) != 0) {
      return Fail("unknown argument \"%s\"", arg);
    }
  }
  if (timing && request.path.empty()) return Fail("--screenshot-at and --screenshot-every need --screenshot PATH");
  return true;
}

// A plain .png file whose folder exists or can be made.
bool PrepareScreenshotPath(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path file(path);
  std::string extension = file.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!file.has_filename() || extension != ".png") {
    return Fail("--screenshot needs a file name ending in .png, not \"%s\"", path.c_str());
  }
  std::error_code ec;
  if (fs::is_directory(file, ec)) {
    return Fail("--screenshot: \"%s\" is a folder", path.c_str());
  }
  const fs::path folder = file.parent_path();
  if (!folder.empty()) {
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
      return Fail("--screenshot: cannot make the folder \"%s\"", folder.string().c_str());
    }
  }
  // Find out now rather than after a minute of play; a trial file is removed again.
  const bool existed = fs::exists(file, ec);
  if (std::FILE* probe = std::fopen(path.c_str(), "ab")) {
    std::fclose(probe);
    if (!existed) fs::remove(file, ec);
  } else {
    return Fail("--screenshot: cannot write \"%s\"", path.c_str());
  }
  return true;
}

#if GLOWGATE_HAVE_SDL
// "shot.png" at 4.5 s -> "shot-4.5s.png", for a series of pictures.
std::string NumberedPath(const std::string& path, float seconds) {
  std::filesystem::path file(path);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "-%gs", static_cast<double>(seconds));
  file.replace_filename(file.stem().string() + stamp + file.extension().string());
  return file.string();
}
#endif

struct PlannedShot {
  int frame = 0;
  std::string path;
};

}  // namespace

int main(int argc, char** argv) {
  if (!engine::Application::Configure(argc, argv)) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  ScreenshotRequest request;
  if (!ParseFlags(argc, argv, request)) return 2;
#if !GLOWGATE_HAVE_SDL
  if (!request.path.empty()) {
    Fail("--screenshot needs the SDL front end, which this build does not have");
    return 2;
  }
#endif
  if (!request.path.empty() && !PrepareScreenshotPath(request.path)) return 2;

  engine::HeadlessBackend backend;
  const int frameBudget = request.frames;
  std::vector<PlannedShot> shots;
  std::string demoShotFolder;
#if GLOWGATE_HAVE_SDL
  auto frameAt = [&](float seconds) { return static_cast<int>(std::lround(seconds / backend.frameTime())); };
  if (!request.path.empty()) {
    if (request.every > 0.0f) {
      for (float t = request.at; frameAt(t) <= frameBudget; t += request.every) {
        shots.push_back({frameAt(t), NumberedPath(request.path, t)});
      }
    } else {
      shots.push_back({frameAt(request.at), request.path});
    }
  } else {
    const std::filesystem::path folder = std::filesystem::path(engine::Application::persistentDataPath()) / "screenshots";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!ec) {
      demoShotFolder = folder.string();
      for (float t : kDemoShotSeconds) {
        char name[32];
        std::snprintf(name, sizeof name, "demo-%02ds.png", static_cast<int>(t));
        shots.push_back({frameAt(t), (folder / name).string()});
      }
    }
  }
#endif
  size_t nextShot = 0;
  int shotsWritten = 0;
  bool shotFailed = false;
  auto takeDueShots = [&](int frame, bool last) {
    while (nextShot < shots.size() && (shots[nextShot].frame <= frame || last)) {
#if GLOWGATE_HAVE_SDL
      std::string error;
      if (engine::SavePng(shots[nextShot].path, engine::Screen::width(), engine::Screen::height(), &error)) {
        ++shotsWritten;
        if (demoShotFolder.empty()) std::printf("screenshot: %s\n", shots[nextShot].path.c_str());
      } else {
        std::fprintf(stderr, "screenshot failed: %s\n", error.c_str());
        shotFailed = true;
      }
#endif
      ++nextShot;
    }
  };

  demo::DemoOptions options;
  options.frames = request.frames;
  options.seed = request.seed;
  options.ads = request.ads;
  options.world = request.world;
  options.afterFrame = [&](int frame) { takeDueShots(frame, false); };
  // Pictures asked for after the demo ended show its last frame.
  options.atEnd = [&] { takeDueShots(frameBudget, true); };
  const demo::DemoSummary summary = demo::RunDemo(options, backend);
  if (request.world >= 0 && !summary.worldPicked) {
    std::fprintf(stderr, "world %d is not owned yet; the demo played the worlds it owned\n", request.world);
  }
  std::printf("%s\n", summary.Line().c_str());
  std::fflush(stdout);
  return shotFailed ? 1 : 0;
}
