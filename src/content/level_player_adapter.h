#pragma once
// The player object as the level run asks for it.
#include "src/level/level_player.h"

namespace game {

class PlayerController;

class LevelPlayerAdapter : public ILevelPlayer {
 public:
  explicit LevelPlayerAdapter(PlayerController& player) : _player(player) {}

  void StartGame() override;
  void ResetPlayer() override;
  void ShowPlayer() override;
  void DestroyPlayer() override;
  void AppearPlayer(std::function<void()> onComplete) override;
  void SetSpeed(float speed) override;
  void DisablePlayerControl() override;
  engine::Vector3 GetWorldPosition() const override;

 private:
  PlayerController& _player;
};

}  // namespace game
