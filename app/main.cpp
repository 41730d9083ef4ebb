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
#include "engine/core/transform.h"
#include "src/content/level_scene.h"
#include "src/level/level_spawner.h"
#include "tools/bot/good_player_bot.h"
#include "tools/bot/level_play.h"
#if GLOWGATE_HAVE_SDL
#include "engine/backend/sdl/png_snapshot.h"
#endif

namespace {

// About a minute of play: a few levels of a first-league player.
constexpr float kDemoSeconds = 60.0f;
constexpr int kMaxLevels = 4;
// Seconds of demo time at which the plain demo takes its pictures.
constexpr float kDemoShotSeconds[] = {3.0f, 8.0f, 20.0f};

struct ScreenshotRequest {
  std::string path;    // empty: the demo's own pictures (with SDL) or none
  float at = 3.0f;     // seconds of demo time
  float every = 0.0f;  // 0: one picture
  int world = 0;       // the world the demo starts in; each level won moves on to the next
  engine::HouseAdBehaviour ads = engine::HouseAdBehaviour::AlwaysFill;
};

bool ParseSeconds(const char* flag, const char* text, bool allowZero, float& out) {
  char* end = nullptr;
  const float value = std::strtof(text, &end);
  if (end == text || *end != '\0' || !std::isfinite(value) || value < 0.0f || (!allowZero && value == 0.0f)) {
    std::fprintf(stderr, "%s needs a number of seconds%s, not \"%s\"\n", flag, allowZero ? "" : " above 0", text);
    return false;
  }
  out = value;
  return true;
}

constexpr const char* kUsage =
    "usage: glowgate [--data-dir DIR] [--world N] [--ads always|never|offline|slow]\n"
    "                [--screenshot PATH.png [--screenshot-at S] [--screenshot-every S]]\n";

bool ParseAds(const char* text, engine::HouseAdBehaviour& out) {
  if (engine::ParseHouseAdBehaviour(text, out)) return true;
  std::fprintf(stderr, "--ads needs always, never, offline or slow, not \"%s\"\n", text);
  return false;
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
    if (std::strcmp(arg, "--screenshot") == 0) {
      if (!hasValue || argv[i + 1][0] == '\0') {
        std::fprintf(stderr, "--screenshot needs a file name ending in .png\n");
        return false;
      }
      request.path = argv[++i];
    } else if (std::strcmp(arg, "--screenshot-at") == 0) {
      if (!hasValue || !ParseSeconds(arg, argv[++i], true, request.at)) return false;
      timing = true;
    } else if (std::strcmp(arg, "--screenshot-every") == 0) {
      if (!hasValue || !ParseSeconds(arg, argv[++i], false, request.every)) return false;
      timing = true;
    } else if (std::strcmp(arg, "--world") == 0) {
      char* end = nullptr;
      const long id = hasValue ? std::strtol(argv[i + 1], &end, 10) : -1;
      if (!hasValue || end == argv[i + 1] || *end != '\0' || id < 0 || id > 1000) {
        std::fprintf(stderr, "--world needs a world id (0, 1, ...)\n");
        return false;
      }
      request.world = static_cast<int>(id);
      ++i;
    } else if (std::strcmp(arg, "--ads") == 0) {
      if (!hasValue || !ParseAds(argv[++i], request.ads)) return false;
    } else if (std::strcmp(arg, "--data-dir") == 0) {
      ++i;
    } else if (std::strncmp(arg, "--data-dir=", 11) != 0) {
      std::fprintf(stderr, "unknown argument \"%s\"\n%s", arg, kUsage);
      return false;
    }
  }
  if (timing && request.path.empty()) {
    std::fprintf(stderr, "--screenshot-at and --screenshot-every need --screenshot PATH\n");
    return false;
  }
  return true;
}

// A plain .png file whose folder exists or can be made.
bool PrepareScreenshotPath(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path file(path);
  std::string extension = file.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!file.has_filename() || extension != ".png") {
    std::fprintf(stderr, "--screenshot needs a file name ending in .png, not \"%s\"\n", path.c_str());
    return false;
  }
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
  if (!engine::Application::Configure(argc, argv)) return 2;
  ScreenshotRequest request;
  if (!ParseFlags(argc, argv, request)) return 2;
#if !GLOWGATE_HAVE_SDL
  if (!request.path.empty()) {
    std::fprintf(stderr, "--screenshot needs the SDL front end, which this build does not have\n");
    return 2;
  }
#endif
  if (!request.path.empty() && !PrepareScreenshotPath(request.path)) return 2;

  std::printf("glowgate %s: no window front end yet, the demo bot plays headless\n",
              engine::Application::version().c_str());
  std::fflush(stdout);

  engine::HeadlessBackend backend;
  // Our own ad service, in the mode the player asked for; nobody watches the demo's cards.
  engine::HouseAdSettings adSettings;
  adSettings.behaviour = request.ads;
  adSettings.autoCloseInterstitialSeconds = 1.0f;
  engine::HouseAdService ads(adSettings);
  engine::AdService::Install(&ads);
  const int frameBudget = static_cast<int>(kDemoSeconds / backend.frameTime());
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

  int won = 0, lost = 0;
  float played = 0.0f;
  int score = 0;
  {
    game::LevelScene::Options options;
    options.worldId = request.world;
    game::LevelScene scene(options);
    if (scene.worldId() != request.world) std::fprintf(stderr, "no world %d, the demo plays world 0\n", request.world);
    bot::GoodPlayerBot player(backend, scene.spawner(), scene.playerTransform());
    game::RecordingGameManager& flow = scene.gameManager();
    int frames = 0;
    scene.StartGame();
    // The bot plays frame by frame as bot::PlayUntilEnd does, so that pictures can be taken
    // between frames without changing the play.
    while (frames < frameBudget && won + lost < kMaxLevels) {
      const int completedBefore = flow.completeLevelCalls;
      const size_t losesBefore = flow.loses.size();
      bool completed = false, levelLost = false;
      while (frames < frameBudget) {
        player.BeforeFrame();
        backend.Run(1);
        ++frames;
        takeDueShots(frames, false);
        completed = flow.completeLevelCalls > completedBefore;
        levelLost = flow.loses.size() > losesBefore;
        if (completed || levelLost) break;
      }
      player.Lift();
      if (completed) {
        ++won;
        // Show the worlds off: the next level in the next one.
        if (scene.worldCount() > 0) scene.ApplyWorld((scene.worldId() + 1) % scene.worldCount());
        scene.StartGame();
      } else if (levelLost) {
        if (flow.loses.back().canRestart) {
          flow.Continue();
        } else {
          ++lost;
          flow.GiveUp();
          scene.StartGame();
        }
      }
    }
    // Pictures asked for after the demo ended show its last frame.
    takeDueShots(frames, true);
    played = static_cast<float>(frames) * backend.frameTime();
    score = scene.progress().totalScore;
  }
  std::printf("demo: %d level%s won, %d lost, score %d in %.1f s of play\n", won, won == 1 ? "" : "s", lost, score,
              static_cast<double>(played));
  if (!demoShotFolder.empty()) std::printf("screenshots: %d written to %s\n", shotsWritten, demoShotFolder.c_str());
  engine::AdService::Install(nullptr);
  return shotFailed ? 1 : 0;
}
