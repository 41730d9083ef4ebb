#pragma once
// The game's multicast events and their subscriptions are the engine's.
#include "engine/core/event.h"

namespace game {
using engine::Event;
using engine::Subscription;
}  // namespace game
