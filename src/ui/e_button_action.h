#pragma once
// Which button event a registered callback answers.
#include <cstdint>

namespace game {

enum class EButtonAction : int32_t { Click = 0, MouseDown = 1, MouseUp = 2, MouseExit = 3 };

}  // namespace game
