#pragma once
// Level number, run score and best score, stored in LevelProgressBit. Points added during a
// level are stored with the next completion or defeat, not before.
#include <memory>

#include "src/progress/i_bit_module.h"
#include "src/progress/i_level_progress_controller.h"
#include "src/progress/level_progress_bit.h"

namespace game {

class LevelProgressController : public ILevelProgressController {
 public:
  explicit LevelProgressController(IBitModule& bitModule);

  void GoToNextLevel() override;
  void StartLevel() override {}
  bool HasBestScore() const override { return newBestScore; }
  void SetCurrentLevel(int level) override;
  void AddScore(int score) override;
  int GetScore() const override { return _bit->currentScore; }
  void ProcessDefeat() override;
  int GetBestScore() const override { return _bit->bestScore; }
  int GetCurrentLevel() const override { return _bit->currentLevel; }

  bool newBestScore = false;

 private:
  IBitModule& _bitModule;
  std::shared_ptr<LevelProgressBit> _bit;
};

}  // namespace game
