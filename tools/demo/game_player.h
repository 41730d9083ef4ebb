#pragma once
// A player's hands and eyes on the running game scene: it sees which window is up and where
// its buttons are on screen, taps them, presses keys, and lets a bot's finger steer through a
// level. It never calls the game; every step is one timed frame of the headless loop.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Component;
class HeadlessBackend;
enum class KeyCode;
}  // namespace engine

namespace bot {
class TouchBot;
}

namespace demo {

enum class ShownWindow { None, Main, Game, Defeat, Rewards, WorldShop, Notification, Other };

enum class LevelEnd { Finished, Defeated, OutOfFrames };

class GamePlayer {
 public:
  // `frameBudget` frames at most; `afterFrame` (may be empty) sees the count after each frame.
  // Without `timeFrames` no step's time is kept (long runs).
  GamePlayer(engine::HeadlessBackend& backend, int frameBudget, std::function<void(int frames)> afterFrame = {},
             bool timeFrames = true);

  // One frame of the game.
  void Step();
  // Steps until `condition` holds (checked before each frame) or `maxFrames` have run.
  bool StepUntil(const std::function<bool()>& condition, int maxFrames);
  bool outOfFrames() const { return _frames >= _frameBudget; }
  void Extend(int frames) { _frameBudget += frames; }
  int frames() const { return _frames; }
  // Wall-clock seconds of every step, when kept.
  const std::vector<double>& frameSeconds() const { return _frameSeconds; }

  // The topmost window whose view is on screen.
  static ShownWindow Shown();
  // Where a touch reaches the element: its centre, or another point of it when something lies
  // over the centre. Nothing when it is not on screen or covered everywhere.
  static std::optional<engine::Vector2> TouchPointOf(const engine::Component* element);

  // Touches the element for one frame and lifts on the next: a click. False (no frame) when the
  // element is not on screen.
  bool Tap(const engine::Component* element);
  void PressKey(engine::KeyCode key);

  // Lets `bot` steer until the in-game window is gone: the finish (after its slow motion) or a
  // defeat. The finger is lifted at the end.
  LevelEnd PlayLevel(bot::TouchBot& bot, int maxFrames);

 private:
  engine::HeadlessBackend& _backend;
  int _frameBudget;
  std::function<void(int)> _afterFrame;
  int _frames = 0;
  bool _timeFrames;
  std::vector<double> _frameSeconds;
};

}  // namespace demo
