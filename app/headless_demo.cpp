#include "app/headless_demo.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/services/house_ad_service.h"
#include "src/content/level_scene.h"
#include "src/level/level_spawner.h"
#include "tools/bot/good_player_bot.h"
#if GLOWGATE_HAVE_SDL
#include "engine/backend/sdl/png_snapshot.h"
#endif

namespace app {
namespace {

// About a minute of play: a few levels of a first-league player.
constexpr float kDemoSeconds = 60.0f;
constexpr int kMaxLevels = 4;
// Seconds of demo time at which the plain demo takes its pictures.
constexpr float kDemoShotSeconds[] = {3.0f, 8.0f, 20.0f};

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

// "shot.png" at 4.5 s -> "shot-4.5s.png", for a series of pictures.
std::string NumberedPath(const std::string& path, float seconds) {
  std::filesystem::path file(path);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "-%gs", static_cast<double>(seconds));
  file.replace_filename(file.stem().string() + stamp + file.extension().string());
  return file.string();
}

struct PlannedShot {
  int frame = 0;
  std::string path;
};

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t i = std::min(values.size() - 1, static_cast<size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1);
  return values[i];
}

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
  // Our own ad service, in the mode the player asked for; nobody watches the demo's cards.
  engine::HouseAdSettings adSettings;
  adSettings.behaviour = line.ads;
  adSettings.autoCloseInterstitialSeconds = 1.0f;
  engine::HouseAdService ads(adSettings);
  engine::AdService::Install(&ads);
  const int frameBudget = line.frames > 0 ? line.frames : static_cast<int>(kDemoSeconds / backend.frameTime());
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
  // One renderer for every picture, made when the first is due.
  std::unique_ptr<engine::PngSnapshots> snapshots;
#endif
  size_t nextShot = 0;
  int shotsWritten = 0;
  bool shotFailed = false;
  auto takeDueShots = [&](int frame, bool last) {
    while (nextShot < shots.size() && (shots[nextShot].frame <= frame || last)) {
#if GLOWGATE_HAVE_SDL
      if (snapshots == nullptr) {
        snapshots = std::make_unique<engine::PngSnapshots>(engine::Screen::width(), engine::Screen::height());
      }
      std::string error;
      if (snapshots->Save(shots[nextShot].path, &error)) {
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
  std::vector<double> frameMs;
  frameMs.reserve(static_cast<size_t>(frameBudget));
  {
    game::LevelScene::Options options;
    options.worldId = line.world;
    game::LevelScene scene(options);
    if (scene.worldId() != line.world) std::fprintf(stderr, "no world %d, the demo plays world 0\n", line.world);
    bot::GoodPlayerBot player(backend, scene.spawner(), scene.playerTransform());
    game::RecordingGameManager& flow = scene.gameManager();
    int frames = 0;
    scene.StartGame();
    // The bot plays frame by frame, so that pictures can be taken between frames without
    // changing the play.
    while (frames < frameBudget && won + lost < kMaxLevels) {
      const int completedBefore = flow.completeLevelCalls;
      const size_t losesBefore = flow.loses.size();
      bool completed = false, levelLost = false;
      while (frames < frameBudget) {
        const auto start = std::chrono::steady_clock::now();
        player.BeforeFrame();
        backend.Run(1);
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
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
#if GLOWGATE_HAVE_SDL
  snapshots.reset();
#endif
  std::printf("demo: %d level%s won, %d lost, score %d in %.1f s of play; frame time median %.3f ms, 99th percentile %.3f ms\n",
              won, won == 1 ? "" : "s", lost, score, static_cast<double>(played), Percentile(frameMs, 0.5),
              Percentile(frameMs, 0.99));
  if (!demoShotFolder.empty()) std::printf("screenshots: %d written to %s\n", shotsWritten, demoShotFolder.c_str());
  // Seen at once, even if the process is stopped or a checker ends it before the buffers would be.
  std::fflush(stdout);
  engine::AdService::Install(nullptr);
  return shotFailed ? 1 : 0;
}

}  // namespace app
