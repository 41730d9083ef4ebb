/*
 * Writes both level numbers and puts the bar at 0 until SetValue moves it.
 */
#include "src/ui/level_slider.h"

#include <string>

namespace game {

void LevelSlider::Init(int currentLevel, int nextLevel) {
  _currentLevelLabel->SetText(std::to_string(currentLevel));
  _nextLevelLabel->SetText(std::to_string(nextLevel));
  _levelProgressSlider->SetValue(0.0f);
}

}  // namespace game
