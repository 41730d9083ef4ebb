#pragma once
// Stands in for the game flow in the level scene: it starts levels, disables the level at the
// finish as the real flow does, records every call, and can grant the continue that the defeat
// window would offer. There are no windows, no slow motion and no advertisements.
#include <memory>
#include <vector>

#include "src/core/i_game_manager.h"

namespace game {

class LevelController;
class RecordingLevelProgress;
struct WallData;

class RecordingGameManager : public IGameManager {
 public:
  struct LoseCall {
    std::shared_ptr<WallData> lastWall;
    bool canRestart = false;
  };

  RecordingGameManager(LevelController& levelController, RecordingLevelProgress& progress);

  // Starts the progress's current level.
  void StartGame() override;
  void CompleteLevel() override;
  void SimulateLevelActive() override;
  void Lose(std::shared_ptr<WallData> lastWall, bool canRestart) override;

  // The respawn granted: the level resumes in front of the fatal wall of the last defeat.
  void Continue();
  // The defeat accepted.
  void GiveUp();

  int startGameCalls = 0;
  int completeLevelCalls = 0;
  int simulateCalls = 0;
  int continues = 0;
  std::vector<LoseCall> loses;

 private:
  LevelController& _levelController;
  RecordingLevelProgress& _progress;
};

}  // namespace game
