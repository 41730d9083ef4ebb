/*
 * Forwards each ILevelPlayer call to the PlayerController it was built with, so a caller needs
 * only the interface. It holds a plain reference and no state of its own: the controller must
 * outlive the adapter.
 */
#include "src/content/level_player_adapter.h"

#include "engine/core/transform.h"
#include "src/player/player_controller.h"

namespace game {

void LevelPlayerAdapter::StartGame() { _player.StartGame(); }
void LevelPlayerAdapter::ResetPlayer() { _player.ResetPlayer(); }
void LevelPlayerAdapter::ShowPlayer() { _player.ShowPlayer(); }
void LevelPlayerAdapter::DestroyPlayer() { _player.DestroyPlayer(); }
void LevelPlayerAdapter::AppearPlayer(std::function<void()> onComplete) { _player.AppearPlayer(std::move(onComplete)); }
void LevelPlayerAdapter::SetSpeed(float speed) { _player.SetSpeed(speed); }
void LevelPlayerAdapter::DisablePlayerControl() { _player.DisablePlayerControl(); }
engine::Vector3 LevelPlayerAdapter::GetWorldPosition() const { return _player.transform().position(); }

}  // namespace game
