#include "tests/support/level_play.h"

#include "engine/backend/headless/headless_backend.h"
#include "tests/support/level_scene.h"

namespace testing_support {

PlayResult PlayUntilEnd(LevelScene& scene, engine::HeadlessBackend& backend, bot::TouchBot& bot, int maxFrames) {
  const FakeGameManager& flow = scene.gameManager();
  const int completedBefore = flow.completeLevelCalls;
  const size_t losesBefore = flow.loses.size();
  PlayResult result;
  while (result.frames < maxFrames) {
    bot.BeforeFrame();
    backend.Run(1);
    ++result.frames;
    result.completed = flow.completeLevelCalls > completedBefore;
    result.lost = flow.loses.size() > losesBefore;
    if (result.completed || result.lost) break;
  }
  bot.Lift();
  return result;
}

}  // namespace testing_support
