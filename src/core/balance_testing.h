#pragma once
// Starts a level on request; only works where a developer wires a game manager into it.
#include "src/core/component_ext.h"

namespace game {

class IGameManager;

class BalanceTesting : public ComponentExt {
 public:
  void Init(IGameManager* gameManager) { _gameManager = gameManager; }

  // A template only so that this header needs no definition of IGameManager: the call compiles
  // wherever the caller has included it.
  template <class Manager = IGameManager>
  void StartGame() {
    if (Manager* manager = static_cast<Manager*>(_gameManager)) manager->StartGame();
  }

  IGameManager* gameManager() const { return _gameManager; }

 private:
  IGameManager* _gameManager = nullptr;
};

}  // namespace game
