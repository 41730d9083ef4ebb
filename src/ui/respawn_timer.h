#pragma once
// The short countdown after a granted continue; "ChangeRespawnTimer" calls OnChange once, where
// the shown number changes.
#include "engine/render/animator.h"
#include "engine/ui/text_label.h"
#include "src/core/component_ext.h"

namespace game {

class RespawnTimer : public ComponentExt {
 public:
  engine::Animator* _animator = nullptr;
  engine::TextLabel* _timerText = nullptr;
  int currentTimerValue = 0;

  void Show(int time);
  void Hide();
  void ChangeTimer(int newValue);
  void OnChange();

  void Awake() override;
};

}  // namespace game
