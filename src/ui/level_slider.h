#pragma once
// The in-game progress bar between the current and the next level number.
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "src/core/component_ext.h"

namespace game {

class LevelSlider : public ComponentExt {
 public:
  engine::Slider* _levelProgressSlider = nullptr;
  engine::TextLabel* _currentLevelLabel = nullptr;
  engine::TextLabel* _nextLevelLabel = nullptr;

  void Init(int currentLevel, int nextLevel);
  float value() const { return _levelProgressSlider->value(); }
  void SetValue(float value) { _levelProgressSlider->SetValue(value); }
};

}  // namespace game
