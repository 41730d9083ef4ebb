/*
 * Alternates the bot's decision with one engine frame, so a touch is in place before the frame
 * that reads it.
 */
#include "tools/bot/level_play.h"

#include "engine/backend/headless/headless_backend.h"
#include "src/content/level_scene.h"

namespace bot {

PlayResult PlayUntilEnd(game::LevelScene& scene, engine::HeadlessBackend& backend, TouchBot& bot, int maxFrames) {
  game::RecordingGameManager& flow = scene.gameManager();
  // The flow's counters may already hold earlier levels, so an end is recognised by growth over
  // these starting values.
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

}  // namespace bot
