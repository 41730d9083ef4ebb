/*
 * Splits the overlay's updates among its child widgets: the running total goes to a plain label,
 * while added points, multiplier and progress are forwarded to their own components. Init must run
 * on opening so that nothing from the previous level remains.
 */
#pragma once
// The overlay of a running level: score, the floating door points, the multiplier and the level
// progress bar. No buttons.
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "src/pooling/class_attributes.h"
#include "src/ui/level_slider.h"
#include "src/ui/multiply_label.h"
#include "src/ui/score_label.h"
#include "src/ui/window_view.h"

namespace game {

class GameWindowView : public WindowView {
 public:
  engine::TextLabel* _scoreLabel = nullptr;
  MultiplyLabel* _multiplyLabel = nullptr;
  // Shows points through ShowScore, apart from the total in _scoreLabel.
  ScoreLabel* _addScoreLabel = nullptr;
  LevelSlider* _levelSlider = nullptr;
  // Labels and images listed here are recoloured to the player colour by InitColors.
  std::vector<engine::TextLabel*> _playerColorLabels;
  std::vector<engine::Image*> _playerColorImages;

  void Init(int currentLevel, int currentScore);
  void InitColors();
  // The forwarding calls do not check for null, so the widgets must be assigned first.
  void ShowScore(int score) { _addScoreLabel->ShowScore(score); }
  void ChangeScore(int newScore);
  void ChangeProgress(float newProgress) { _levelSlider->SetValue(newProgress); }
  void ChangeMultiply(int newMultiply) { _multiplyLabel->ChangeMultiply(newMultiply); }
};

template <>
struct ClassAttributes<GameWindowView> {
  static constexpr TemplatePathAttribute templatePath{"Prefabs/Windows/GameWindow"};
  static inline const AttributeRegistration<GameWindowView> registration;
};

}  // namespace game
