#include "src/progress/level_progress_controller.h"

#include <algorithm>

#include "src/core/saturating_add.h"
#include "src/core/ui_event_manager.h"

namespace game {

LevelProgressController::LevelProgressController(IBitModule& bitModule)
    : _bitModule(bitModule), _bit(std::make_shared<LevelProgressBit>()) {
  _bit->Load();
  // A file can hold any int; play starts at level 1 and scores count up from 0.
  _bit->currentLevel = std::max(1, _bit->currentLevel);
  _bit->currentScore = std::max(0, _bit->currentScore);
  _bit->bestScore = std::max(0, _bit->bestScore);
  _bitModule.AddBit(_bit);
}

void LevelProgressController::GoToNextLevel() {
  // The run score is left as it is, so it carries on into the next level until ProcessDefeat
  // zeroes it.
  _bit->currentLevel = SaturatingAdd(_bit->currentLevel, 1);
  // An equal score is not a new best.
  newBestScore = _bit->bestScore < _bit->currentScore;
  if (newBestScore) _bit->bestScore = _bit->currentScore;
  _bitModule.RegisterChangeBit(_bit);
}

void LevelProgressController::SetCurrentLevel(int level) {
  _bit->currentLevel = level;
  _bitModule.RegisterChangeBit(_bit);
}

void LevelProgressController::AddScore(int score) {
  _bit->currentScore = SaturatingAdd(_bit->currentScore, score);
  UIEventManager::OnScoreChanged.Invoke(_bit->currentScore);
}

void LevelProgressController::ProcessDefeat() {
  _bit->currentScore = 0;
  _bitModule.RegisterChangeBit(_bit);
}

}  // namespace game
