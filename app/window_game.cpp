#include "app/window_game.h"

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/services/house_ad_service.h"
#include "src/content/level_scene.h"

#if GLOWGATE_HAVE_SDL
#include "engine/backend/sdl/sdl_window_backend.h"
#endif

namespace app {

bool PlayInWindow(const CommandLine& line, int& exitStatus, std::string& error) {
#if !GLOWGATE_HAVE_SDL
  (void)line;
  (void)exitStatus;
  error = "this build has no window front end";
  return false;
#else
  engine::Screen::SetSize(540, 960);
  engine::WindowOptions options;
  options.width = line.windowWidth;
  options.height = line.windowHeight;
  options.fullscreen = line.fullscreen;
  engine::SdlWindowBackend window(options);
  if (!window.ok()) {
    error = window.error();
    return false;
  }
  engine::Time::SetTargetFrameRate(60);
  engine::HouseAdSettings adSettings;
  adSettings.behaviour = line.ads;
  engine::HouseAdService ads(adSettings);
  engine::AdService::Install(&ads);
  {
    game::LevelScene::Options sceneOptions;
    sceneOptions.worldId = line.world;
    game::LevelScene scene(sceneOptions);
    game::RecordingGameManager& flow = scene.gameManager();
    // Until the game's own windows take over: a press while no level runs starts one, as the
    // main window's background does.
    bool running = false;
    int completed = flow.completeLevelCalls;
    size_t loses = flow.loses.size();
    while (window.Frame()) {
      if (flow.completeLevelCalls != completed || flow.loses.size() != loses) {
        if (flow.loses.size() != loses && flow.loses.back().canRestart) flow.GiveUp();
        completed = flow.completeLevelCalls;
        loses = flow.loses.size();
        running = false;
      }
      if (!running && engine::Input::GetMouseButtonDown(0)) {
        scene.StartGame();
        running = true;
      }
    }
  }
  engine::AdService::Install(nullptr);
  exitStatus = 0;
  return true;
#endif
}

}  // namespace app
