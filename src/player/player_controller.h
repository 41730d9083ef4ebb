#pragma once
// The player object as the level controller sees it: show, hide, blow up, re-appear, place at
// the start, hand control on and off, and pass the level speed on to the trail.
#include <functional>

#include "src/core/component_ext.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class PlayerControlBehaviour;
class PlayerTrailController;

class PlayerController : public ComponentExt {
 public:
  static constexpr float AppearDuration = 0.3f;

  // The visible body (any renderer); only its object is switched.
  engine::Component* _renderer = nullptr;
  engine::ParticleSystem* _blowEffect = nullptr;
  PlayerTrailController* _trailController = nullptr;

  void Init(PlayerControlBehaviour& controlBehaviour);
  void SetSpeed(float speed);
  void StartGame();
  void ResetPlayer();
  void DisablePlayerControl();
  void ShowPlayer();
  void DestroyPlayer();
  void BlowPlayer();
  void AppearPlayer(std::function<void()> onComplete);

 private:
  PlayerControlBehaviour* _playerControlBehaviour = nullptr;
};

}  // namespace game
