#pragma once
// Something the pointer can hit: the event system tests its object's rectangle. Hits stop at
// the top-most target, so a target also shields everything drawn below it. An implementer
// answers IsRaycastTarget from Component::pointerTarget, which RaycastTargetSwitch keeps.
#include "engine/core/component.h"

namespace engine {

class IRaycastTarget {
 public:
  virtual ~IRaycastTarget() = default;
  virtual bool IsRaycastTarget() const = 0;
};

// Reads and assigns like a bool; assigning also keeps the counts of targets up to date that
// let a raycast skip the subtrees without any.
class RaycastTargetSwitch {
 public:
  RaycastTargetSwitch(Component& owner, bool on) : owner_(owner) { owner_.SetPointerTarget(on); }
  RaycastTargetSwitch(const RaycastTargetSwitch&) = delete;
  RaycastTargetSwitch& operator=(const RaycastTargetSwitch&) = delete;
  RaycastTargetSwitch& operator=(bool on) {
    owner_.SetPointerTarget(on);
    return *this;
  }
  operator bool() const { return owner_.pointerTarget(); }

 private:
  Component& owner_;
};

}  // namespace engine
