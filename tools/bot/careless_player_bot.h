#pragma once
// Plays carelessly: presses, drags to random places and lets go at random moments, with no
// regard for the walls. It draws from its own generator and leaves the game's alone.
#include <cstdint>

#include "tools/bot/touch_bot.h"

namespace bot {

class CarelessPlayerBot : public TouchBot {
 public:
  CarelessPlayerBot(engine::HeadlessBackend& backend, uint32_t seed);

  void BeforeFrame() override;

 private:
  // Uniform in [0, 1).
  float Next();

  uint32_t state_;
  int framesToNextMove_ = 0;
};

}  // namespace bot
