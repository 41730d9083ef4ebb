/*
 * Switches steering on and off by registering a PlayerActionBehaviour with the touch listener, and
 * pauses it by blocking that class there. The isActive and isPaused flags turn repeated calls into
 * no-ops, and Pause, Resume and Reset do nothing until Enable has run.
 */
#include "src/player/player_control_behaviour.h"

#include "src/player/i_user_action_listener.h"

namespace game {

PlayerControlBehaviour::PlayerControlBehaviour(IUserActionListener& userActionListener,
                                               engine::Transform& playerPosition)
    : _playerPosition(&playerPosition), _userActionListener(&userActionListener) {}

void PlayerControlBehaviour::Enable() {
  if (isActive) return;
  isActive = true;
  // Built anew at each enabling, so it starts from the player's position at that moment.
  _behaviour = std::make_shared<PlayerActionBehaviour>(*_playerPosition);
  _userActionListener->RegisterBehaviour(_behaviour);
}

void PlayerControlBehaviour::Disable() {
  if (!isActive) return;
  isActive = false;
  _userActionListener->UnregisterBehaviour<PlayerActionBehaviour>();
}

void PlayerControlBehaviour::Reset() {
  if (isActive && _behaviour) _behaviour->Reset();
}

void PlayerControlBehaviour::Pause() {
  if (!isActive || isPaused) return;
  isPaused = true;
  _userActionListener->BlockBehaviour<PlayerActionBehaviour>();
}

void PlayerControlBehaviour::Resume() {
  if (!isActive || !isPaused) return;
  isPaused = false;
  _userActionListener->UnblockBehaviour<PlayerActionBehaviour>();
}

}  // namespace game
