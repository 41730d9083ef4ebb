/*
 * Adapts a PlayerController to the ILevelPlayer interface: each command goes straight to the
 * controller's method of the same name, and the world position is read from its transform.
 */
#pragma once
// The scene's player object behind the level's view of the player.
#include "engine/core/transform.h"
#include "src/level/level_player.h"
#include "src/player/player_controller.h"

namespace game {

class PlayerControllerLevelPlayer final : public ILevelPlayer {
 public:
  explicit PlayerControllerLevelPlayer(PlayerController& player) : _player(player) {}

  void StartGame() override { _player.StartGame(); }
  void ResetPlayer() override { _player.ResetPlayer(); }
  void ShowPlayer() override { _player.ShowPlayer(); }
  void DestroyPlayer() override { _player.DestroyPlayer(); }
  // The callback is moved on, so the adapter keeps no hold on it.
  void AppearPlayer(std::function<void()> onComplete) override { _player.AppearPlayer(std::move(onComplete)); }
  void SetSpeed(float speed) override { _player.SetSpeed(speed); }
  void DisablePlayerControl() override { _player.DisablePlayerControl(); }
  engine::Vector3 GetWorldPosition() const override { return _player.transform().position(); }

 private:
  // Held by reference and not owned, so the controller must outlive this adapter.
  PlayerController& _player;
};

}  // namespace game
