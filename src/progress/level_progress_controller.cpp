/*
 * Keeps the level number and scores in one bit that is shared with the bit module: methods change
 * it in place, then register it to be written. AddScore registers nothing and only raises the
 * score event.
 */
#include "src/progress/level_progress_controller.h"

#include "src/core/saturating_add.h"
#include "src/core/ui_event_manager.h"

namespace game {

LevelProgressController::LevelProgressController(IBitModule& bitModule)
    : _bitModule(bitModule), _bit(std::make_shared<LevelProgressBit>()) {
  _bit->Load();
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
