#pragma once
// The continue offer (button and countdown). "ChangeTimer" calls OnChange once mid-way, where the
// number changes; "Hide" ends by calling OnHided, which takes the offer away.
#include "engine/render/animator.h"
#include "src/core/common.h"
#include "src/core/component_ext.h"

namespace game {

class RespawnContainer : public ComponentExt {
 public:
  engine::Animator* _animator = nullptr;

  void Show();
  void Hide();
  void ChangeTimer(EmptyDelegate onChange);
  void OnChange();
  void OnHided();

  void Awake() override;

 private:
  EmptyDelegate _onChange;
};

}  // namespace game
