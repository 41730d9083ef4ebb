#pragma once
// The game's multicast events are the engine's.
#include "engine/core/event.h"

namespace game {
using engine::Event;
}  // namespace game
