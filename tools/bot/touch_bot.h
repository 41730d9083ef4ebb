#pragma once
// A finger on the headless backend's touch screen. Bots decide once per frame, before the frame
// runs, where the finger is; they never touch the player or the level.
#include "engine/core/math.h"

namespace engine {
class HeadlessBackend;
}

namespace bot {

class TouchBot {
 public:
  explicit TouchBot(engine::HeadlessBackend& backend);
  virtual ~TouchBot();
  TouchBot(const TouchBot&) = delete;
  TouchBot& operator=(const TouchBot&) = delete;

  // Call once before every frame of the loop.
  virtual void BeforeFrame() = 0;
  // Lets go of the screen; the next BeforeFrame may press again.
  virtual void Lift();

  bool pressed() const { return pressed_; }
  int presses() const { return presses_; }

 protected:
  void Press(engine::Vector2 position);
  void MoveTo(engine::Vector2 position);
  void Release();
  engine::Vector2 position() const { return position_; }
  // Screen pixels the finger travels to move the steering target by one world unit.
  static float PixelsPerUnit();

  engine::HeadlessBackend& backend_;

 private:
  engine::Vector2 position_{0.0f, 0.0f};
  bool pressed_ = false;
  int presses_ = 0;
};

}  // namespace bot
