#include "app/window_game.h"

#include <cstdio>

#include "engine/core/file_io.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/services/house_ad_service.h"
#include "src/content/run_failure.h"
#include "src/content/startup_scene.h"

#if GLOWGATE_HAVE_SDL
#include "engine/backend/sdl/sdl_window_backend.h"
#endif

namespace app {
namespace {

// "shot.png", screenshot 3 -> "shot-003.png".
std::string NumberedPath(const std::string& path, int number) {
  char stamp[16];
  std::snprintf(stamp, sizeof stamp, "-%03d", number);
  return SuffixedPath(path, stamp);
}

}  // namespace

bool PlayInWindow(const CommandLine& line, int& exitStatus, std::string& error) {
#if !GLOWGATE_HAVE_SDL
  (void)line;
  (void)exitStatus;
  (void)NumberedPath;
  error = "this build has no window front end";
  return false;
#else
  engine::Screen::SetSize(540, 960);
  engine::WindowOptions options;
  options.width = line.windowWidth;
  options.height = line.windowHeight;
  options.fullscreen = line.fullscreen;
  options.drawing = line.renderer == RendererChoice::kGpu        ? engine::WindowDrawing::kGpu
                    : line.renderer == RendererChoice::kSoftware ? engine::WindowDrawing::kSoftware
                                                                 : engine::WindowDrawing::kAuto;
  engine::SdlWindowBackend window(options);
  if (!window.ok()) {
    error = window.error();
    return false;
  }
  engine::HouseAdSettings adSettings;
  adSettings.behaviour = line.ads;
  engine::HouseAdService ads(adSettings);
  engine::AdService::Install(&ads);
  window.SetHouseAds(&ads);
  if (!game::StartupScene::Start()) {
    engine::AdService::Install(nullptr);
    error = "the start-up scene could not be loaded";
    return false;
  }
  // Screenshots by seconds of play.
  float played = 0.0f, nextShot = line.screenshotAt;
  int shotNumber = 0;
  while (window.Frame()) {
    played += engine::Time::unscaledDeltaTime();
    if (!line.screenshot.empty() && nextShot >= 0.0f && played >= nextShot) {
      window.RequestScreenshot(line.screenshotEvery > 0.0f ? NumberedPath(line.screenshot, ++shotNumber)
                                                           : line.screenshot);
      nextShot = line.screenshotEvery > 0.0f ? nextShot + line.screenshotEvery : -1.0f;
    }
  }
  engine::AdService::Install(nullptr);
  exitStatus = 0;
  if (!window.screenshotError().empty()) {
    std::fprintf(stderr, "screenshot failed: %s\n", window.screenshotError().c_str());
    exitStatus = 1;
  }
  // The player saw why on screen; whoever started the game learns it too.
  engine::FinishFileWrites();
  if (const std::string failure = game::RunFailure(); !failure.empty()) {
    std::fprintf(stderr, "glowgate: %s\n", failure.c_str());
    exitStatus = 1;
  }
  return true;
#endif
}

}  // namespace app
