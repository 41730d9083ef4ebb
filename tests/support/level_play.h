#pragma once
// Runs the level scene frame by frame with a bot's finger until the level ends.
#include "tools/bot/touch_bot.h"

namespace engine {
class HeadlessBackend;
}

namespace testing_support {

class LevelScene;

struct PlayResult {
  bool completed = false;  // the finish wall was reached
  bool lost = false;       // a fatal obstacle ended the run
  int frames = 0;
};

// Steps until the stand-in game flow hears CompleteLevel or Lose (counted from the call), or
// `maxFrames` have run. The finger is lifted at the end.
PlayResult PlayUntilEnd(LevelScene& scene, engine::HeadlessBackend& backend, bot::TouchBot& bot, int maxFrames);

}  // namespace testing_support
