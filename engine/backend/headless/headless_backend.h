#pragma once
// Runs the loop without a window: a fixed virtual frame time, input from a script, no drawing.
// Tests, benchmarks and the self-playing demo use it.
#include "engine/core/backend.h"
#include "engine/core/math.h"

namespace engine {

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(float frameTime = 1.0f / 60.0f, int width = 540, int height = 960);
  ~HeadlessBackend() override;

  float frameTime() const { return frameTime_; }
  // Steps the loop `frames` times with the fixed frame time.
  void Run(int frames = 1);
  // Steps until `condition` holds or `maxFrames` have run; returns whether it held.
  template <class Condition>
  bool RunUntil(Condition condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      Run(1);
    }
    return condition();
  }

  // Scripted input, applied to the next frame. Positions are screen pixels, origin bottom-left.
  void Press(Vector2 position);
  void MoveTo(Vector2 position);
  void Release();
  void SetSecondFinger(bool down);
  void Scroll(Vector2 delta);
  void PressKey(KeyCode key);
  bool pointerHeld() const { return held_; }
  Vector2 pointerPosition() const { return position_; }

  void PollInput(InputState& state) override;
  void Present() override {}

 private:
  float frameTime_;
  Vector2 position_{0.0f, 0.0f};
  bool held_ = false;
  bool pendingDown_ = false;
  bool pendingUp_ = false;
  bool secondFinger_ = false;
  Vector2 scroll_{0.0f, 0.0f};
  bool keys_[static_cast<int>(KeyCode::Count)] = {};
};

}  // namespace engine
