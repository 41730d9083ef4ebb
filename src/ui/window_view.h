#pragma once
// Base of every window's view: the laid-out elements of one window, placed once under the window
// holder and reused for the whole run.
#include "src/core/component_ext.h"

namespace game {

class WindowView : public ComponentExt {};

}  // namespace game
