#pragma once
// Level-progression events: the game's version and the level number as "00000".
#include <string>

#include "src/progress/i_statistic_handler.h"

namespace game {

class StatisticHandler : public IStatisticHandler {
 public:
  void SendLevelStart(int currentLevel) override;
  void SendLevelComplete(int currentLevel, int score) override;
  void SendLevelFail(int currentLevel, int score) override;

  // At least five digits, zero-padded: 7 is "00007".
  static std::string FormatLevel(int level);
};

}  // namespace game
