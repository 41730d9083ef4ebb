#pragma once
// What the loop asks of a front end: input at the start of a frame, and drawing it at its end.
#include "engine/core/input.h"

namespace engine {

class Backend {
 public:
  virtual ~Backend() = default;
  virtual void PollInput(InputState& state) = 0;
  virtual void Present() = 0;
};

}  // namespace engine
