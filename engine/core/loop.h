#pragma once
// The frame loop. The frame order lives here and nowhere else:
//  1. the backend fills the input state;
//  2. time advances (unscaled delta capped, scaled = unscaled × time scale);
//  3. Start of components not yet started, then Update of every active component;
//  4. routines resume;
//  5. tweens advance;
//  6. LateUpdate of every active component;
//  7. objects destroyed during the frame are released (pending scene switches happen here);
//  8. Start of components that became active during the frame, so that nothing is drawn
//     before it has started;
//  9. the backend draws.
#include "engine/core/backend.h"

namespace engine {

class Loop {
 public:
  static void SetBackend(Backend* backend);
  static Backend* backend();
  static void Step(float unscaledDelta);
  // Tears the whole engine state down: scenes, objects, routines, tweens, time, input,
  // resources, preferences cache; then every registered ResetOnRestart. Tests start from here.
  static void Reset();
};

}  // namespace engine
