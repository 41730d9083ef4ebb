/*
 * Keeps the finger's state in step with the backend, so that bots can press, move and release
 * without tracking what the screen already knows.
 */
#include "tools/bot/touch_bot.h"

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/input.h"
#include "src/core/main_constants.h"

namespace bot {

TouchBot::TouchBot(engine::HeadlessBackend& backend) : backend_(backend) {}

TouchBot::~TouchBot() = default;

void TouchBot::Lift() { Release(); }

void TouchBot::Press(engine::Vector2 position) {
  // A press while the finger is down first lets go, so the backend sees a separate new touch.
  if (pressed_) Release();
  position_ = position;
  backend_.Press(position);
  pressed_ = true;
  ++presses_;
}

void TouchBot::MoveTo(engine::Vector2 position) {
  // Without a press there is nothing to drag, and the stored position stays unchanged.
  if (!pressed_) return;
  position_ = position;
  backend_.MoveTo(position);
}

void TouchBot::Release() {
  if (!pressed_) return;
  backend_.Release();
  pressed_ = false;
}

float TouchBot::PixelsPerUnit() {
  // The steering moves its target by the pointer's viewport travel × corridor width × the move
  // multiplier.
  return static_cast<float>(engine::Screen::width()) /
         (game::MainConstants::LevelWidth * game::MainConstants::PlayerMoveSpeedMult);
}

}  // namespace bot
