#pragma once
// Root of the game's switchable behaviours: enabled or not, paused or not.

namespace game {

class BaseBehaviour {
 public:
  virtual ~BaseBehaviour() = default;

  bool isActive = false;
  bool isPaused = false;

  virtual void Pause() {}
  virtual void Resume() {}
  virtual void Reset() {}
  virtual void Enable() {}
  virtual void Disable() {}
};

}  // namespace game
