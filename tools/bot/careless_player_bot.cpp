/*
 * Waits a random number of frames, then presses, drags or lets go at a random spot, with all draws
 * coming from one seeded sequence.
 */
#include "tools/bot/careless_player_bot.h"

#include "engine/core/input.h"

namespace bot {

// A zero state would stay zero under xorshift, so seed 0 is replaced by a fixed non-zero value.
CarelessPlayerBot::CarelessPlayerBot(engine::HeadlessBackend& backend, uint32_t seed)
    : TouchBot(backend), state_(seed != 0 ? seed : 0x9e3779b9u) {}

float CarelessPlayerBot::Next() {
  // xorshift32: the same sequence on every toolchain.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The upper 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still
  // below 1.
  return static_cast<float>(state_ >> 8) / 16777216.0f;
}

void CarelessPlayerBot::BeforeFrame() {
  if (framesToNextMove_-- > 0) return;
  // Gives 4 to 33 quiet frames before the next move.
  framesToNextMove_ = 4 + static_cast<int>(Next() * 30.0f);
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  const engine::Vector2 spot{width * (0.1f + 0.8f * Next()), height * (0.2f + 0.3f * Next())};
  if (!pressed()) {
    Press(spot);
  } else if (Next() < 0.2f) {
    Release();
  } else {
    MoveTo(spot);
  }
}

}  // namespace bot
