#include <cstdio>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/application.h"
#include "engine/core/transform.h"
#include "src/content/level_scene.h"
#include "src/level/level_spawner.h"
#include "tools/bot/good_player_bot.h"
#include "tools/bot/level_play.h"

namespace {

// About a minute of play: a few levels of a first-league player.
constexpr float kDemoSeconds = 60.0f;
constexpr int kMaxLevels = 4;

}  // namespace

int main(int argc, char** argv) {
  if (!engine::Application::Configure(argc, argv)) return 2;
  std::printf("glowgate %s: no window front end yet, the demo bot plays headless\n",
              engine::Application::version().c_str());
  std::fflush(stdout);

  engine::HeadlessBackend backend;
  int won = 0, lost = 0;
  float played = 0.0f;
  int score = 0;
  {
    game::LevelScene scene;
    bot::GoodPlayerBot player(backend, scene.spawner(), scene.playerTransform());
    const int frameBudget = static_cast<int>(kDemoSeconds / backend.frameTime());
    int frames = 0;
    scene.StartGame();
    while (frames < frameBudget && won + lost < kMaxLevels) {
      const bot::PlayResult result = bot::PlayUntilEnd(scene, backend, player, frameBudget - frames);
      frames += result.frames;
      if (result.completed) {
        ++won;
        scene.StartGame();
      } else if (result.lost) {
        game::RecordingGameManager& flow = scene.gameManager();
        if (flow.loses.back().canRestart) {
          flow.Continue();
        } else {
          ++lost;
          flow.GiveUp();
          scene.StartGame();
        }
      }
    }
    played = static_cast<float>(frames) * backend.frameTime();
    score = scene.progress().totalScore;
  }
  std::printf("demo: %d level%s won, %d lost, score %d in %.1f s of play\n", won, won == 1 ? "" : "s", lost, score,
              static_cast<double>(played));
  return 0;
}
