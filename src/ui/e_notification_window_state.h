#pragma once
// What the notification dialog reports: an operation still running, or how it ended.
#include <cstdint>

namespace game {

enum class ENotificationWindowState : int32_t { Processing = 0, Success = 1, Failure = 2 };

}  // namespace game
