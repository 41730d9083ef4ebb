/*
 * Passes the game flow's calls on to the level controller and the progress record, keeping counts
 * as it goes. A defeat is just stored in a list; the caller settles it afterwards with Continue or
 * GiveUp, and neither removes the entry.
 */
#include "src/content/recording_game_manager.h"

#include "src/content/recording_level_progress.h"
#include "src/level/level_controller.h"

namespace game {

RecordingGameManager::RecordingGameManager(LevelController& levelController, RecordingLevelProgress& progress)
    : _levelController(levelController), _progress(progress) {
  loses.reserve(8);
}

void RecordingGameManager::StartGame() {
  ++startGameCalls;
  const int level = _progress.currentLevel;
  _progress.StartLevel(level);
  _levelController.StartGame(level);
}

void RecordingGameManager::CompleteLevel() {
  ++completeLevelCalls;
  // Disabled while currentLevel still names the finished level; registering raises it, so the next
  // StartGame runs the following one.
  _levelController.DisableLevel();
  _progress.RegisterCompleteLevel();
}

void RecordingGameManager::SimulateLevelActive() {
  ++simulateCalls;
  _levelController.SimulateLevelActive();
}

void RecordingGameManager::Lose(std::shared_ptr<WallData> lastWall, bool canRestart) {
  loses.push_back({std::move(lastWall), canRestart});
}

void RecordingGameManager::Continue() {
  if (loses.empty()) return;
  ++continues;
  _levelController.ContinueLevel(loses.back().lastWall);
}

void RecordingGameManager::GiveUp() { _progress.RegisterDefeat(); }

}  // namespace game
