#pragma once
// Starts a level on request; only works where a developer wires a game manager into it.
#include "src/core/component_ext.h"
#include "src/core/i_game_manager.h"

namespace game {

class BalanceTesting : public ComponentExt {
 public:
  void Init(IGameManager* gameManager) { _gameManager = gameManager; }
  void StartGame() {
    if (_gameManager != nullptr) _gameManager->StartGame();
  }
  IGameManager* gameManager() const { return _gameManager; }

 private:
  IGameManager* _gameManager = nullptr;
};

}  // namespace game
