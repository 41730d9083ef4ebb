// The defaults of the five save bits and the worlds' set helpers; their members are listed
// in their headers.
#include <algorithm>

#include "engine/core/application.h"
#include "src/core/main_constants.h"
#include "src/progress/game_progress_bit.h"
#include "src/progress/game_settings_bit.h"
#include "src/progress/level_progress_bit.h"
#include "src/progress/localization_bit.h"
#include "src/progress/worlds_bit.h"

namespace game {

void LevelProgressBit::InitDefault() {
  // The field itself starts at 0, so level 1 as the starting level comes from here.
  currentLevel = 1;
  currentScore = 0;
  bestScore = 0;
}

bool WorldsBit::Contains(const std::vector<int>& set, int id) {
  return std::find(set.begin(), set.end(), id) != set.end();
}

// Returns whether the id was new. The vector stays free of repeats only while ids go in through
// this check.
bool WorldsBit::Add(std::vector<int>& set, int id) {
  if (Contains(set, id)) return false;
  set.push_back(id);
  return true;
}

// std::remove moves the kept ids forward in their order and erase cuts off the tail; an absent id
// changes nothing.
void WorldsBit::Remove(std::vector<int>& set, int id) { set.erase(std::remove(set.begin(), set.end(), id), set.end()); }

void WorldsBit::InitDefault() {
  // The start world is both unlocked and current, and is not listed as unseen.
  unlockedWorlds = {MainConstants::StartAvailableWorldId};
  unseenWorlds.clear();
  currentWorld = MainConstants::StartAvailableWorldId;
}

void GameProgressBit::InitDefault() {
  totalProgress = 0;
  appliedLeagues.clear();
}

void LocalizationBit::InitDefault() {
  // The field itself starts as Russian, so this choice is what gives other devices English.
  currentLanguage = engine::Application::systemLanguage() == engine::SystemLanguage::Russian ? Language::Russian
                                                                                             : Language::English;
}

}  // namespace game
