#pragma once
// The player's controls as the game flow switches them: it makes the steering behaviour,
// registers it with the touch listener, and pauses it by blocking its class there.
#include <memory>

#include "src/player/base_behaviour.h"
#include "src/player/player_action_behaviour.h"

namespace engine {
class Transform;
}

namespace game {

class IUserActionListener;

class PlayerControlBehaviour : public BaseBehaviour {
 public:
  PlayerControlBehaviour(IUserActionListener& userActionListener, engine::Transform& playerPosition);

  void Pause() override;
  void Resume() override;
  void Reset() override;
  void Enable() override;
  void Disable() override;

  // The steering made by the latest Enable; kept after Disable.
  PlayerActionBehaviour* behaviour() const { return _behaviour.get(); }

 private:
  std::shared_ptr<PlayerActionBehaviour> _behaviour;
  engine::Transform* _playerPosition;
  IUserActionListener* _userActionListener;
};

}  // namespace game
