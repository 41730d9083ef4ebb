#pragma once
// The score multiplier "xN": grows with the multiplier, pulses on each rise ("IncreaseMultiply")
// and fades out when it falls back ("ClearMultiply", which ends by calling OnClearComplete).
#include "engine/render/animator.h"
#include "engine/ui/text_label.h"
#include "src/core/component_ext.h"

namespace game {

class MultiplyLabel : public ComponentExt {
 public:
  engine::Animator* _multAnimator = nullptr;
  engine::TextLabel* _multLabel = nullptr;
  // The label's scale at multiplier 1; full size at the largest multiplier.
  float _startSize = 0.6f;

  void Init();
  void ChangeMultiply(int newMultiply);
  void OnClearComplete();
  int currentMultiply() const { return _currentMultiply; }

  void Awake() override;

 private:
  int _currentMultiply = 1;
};

}  // namespace game
