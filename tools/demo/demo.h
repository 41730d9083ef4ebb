#pragma once
// The self-playing demo: starts the game scene and plays it as a player would, only through
// touches at the screen positions of the real buttons, the good bot's steering drags and keys:
// main window, play, the level to its finish or a defeat, a continue through the rewarded ad or
// giving up, the rewards, back to the main window, the next level; a notice the game puts up is
// read and closed with its button. Which levels it plays
// carelessly, and which defeats it continues, follow from the seed; the same seed plays the
// same game.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/services/house_ad_service.h"

namespace engine {
class HeadlessBackend;
}

namespace demo {

struct DemoSummary;

struct DemoOptions {
  int frames = 3600;
  uint32_t seed = 1;
  engine::HouseAdBehaviour ads = engine::HouseAdBehaviour::AlwaysFill;
  // Picked in the world shop before the first level when it is owned; negative: none.
  int world = -1;
  // Sees the frame count after every frame (screenshots).
  std::function<void(int frames)> afterFrame;
  // Runs after the last frame, while the scene is still up.
  std::function<void()> atEnd;
  // Runs at the main window once a level has ended (won, or lost for good), with the tallies
  // so far and the ad service, whose behaviour it may change for the levels to come. The demo
  // stops when it returns false.
  std::function<bool(const DemoSummary& soFar, engine::HouseAdService& ads)> afterLevel;
  // Share of levels played carelessly, and of offered continues taken.
  float carelessShare = 0.3f;
  float continueShare = 0.7f;
  // Keeps every frame's wall-clock time for the summary; runs too long to keep them all turn it off.
  bool timeFrames = true;
};

struct DemoSummary {
  int frames = 0;
  int levelsPlayed = 0;
  int won = 0;
  int lost = 0;
  int continues = 0;
  int score = 0;
  int bestScore = 0;
  int league = 0;
  int worldsOwned = 0;
  // Notices the game put up (a save file it could not read, say), read and closed.
  int notices = 0;
  // Wall-clock time of one step of the loop.
  double frameMedianMs = 0.0;
  double frameP99Ms = 0.0;
  // Whether the world asked for was picked.
  bool worldPicked = false;
  // Why the run failed, in one line (game::RunFailure); empty when it did not.
  std::string failure;

  // The one line the demo ends with.
  std::string Line() const;
  // The same without the wall-clock figures, which differ from run to run.
  std::string GameLine() const;
};

// Plays on `backend`, which must drive the loop, in the data folder the application was given,
// with our own ad service installed for the run. The last frames only let pending saves land.
// The engine is reset at the end.
DemoSummary RunDemo(const DemoOptions& options, engine::HeadlessBackend& backend);

}  // namespace demo
