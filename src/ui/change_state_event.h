#pragma once
// The state changes a button broadcasts to its visual reactions.
#include <cstdint>

namespace game {

enum class ChangeStateEvent : int32_t { ElementChosen = 0, ElementLocked = 1, ButtonPressed = 2, MouseOver = 3 };

}  // namespace game
