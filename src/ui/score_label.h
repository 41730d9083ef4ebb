#pragma once
// The floating "+N" of a passed door; its "ScoreAnimation" ends by calling OnComplete.
#include "engine/render/animator.h"
#include "engine/ui/text_label.h"
#include "src/core/component_ext.h"

namespace game {

class ScoreLabel : public ComponentExt {
 public:
  engine::TextLabel* _addScoreLabel = nullptr;
  engine::Animator* _animator = nullptr;

  void Init();
  void ShowScore(int score);
  void OnComplete();

  void Awake() override;
};

}  // namespace game
