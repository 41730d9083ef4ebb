#pragma once
// Something the pointer can hit: the event system tests its object's rectangle. Hits stop at
// the top-most target, so a target also shields everything drawn below it.
namespace engine {

class IRaycastTarget {
 public:
  virtual ~IRaycastTarget() = default;
  virtual bool IsRaycastTarget() const = 0;
};

}  // namespace engine
