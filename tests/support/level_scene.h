#pragma once
// The level part of the game scene, built without windows for tests and benchmarks: the object
// pools, the level root with its controller and spawner, the player, the touch listener, the
// main camera, the speed streaks, and the stand-ins for the game flow and progress, wired so
// that the flow starts and ends levels as the real one does. Build it on a reset engine; destroy
// it before resetting the engine again (it takes its objects with it).
#include <memory>
#include <vector>

#include "engine/core/handle.h"

#include "src/content/level_rig.h"
#include "src/level/player_controller_level_player.h"
#include "tests/support/fake_game_manager.h"
#include "tests/support/fake_game_progress.h"

namespace engine {
class Camera;
class ParticleSystem;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {
class LevelController;
class LevelSpawner;
class ObjectsPool;
class PlayerControlBehaviour;
class PlayerController;
class UserActionListener;
class WorldVisualController;
}  // namespace game

namespace testing_support {

class LevelScene {
 public:
  struct Options {
    int league = 40;
    int totalProgress = 0;
    int level = 1;  // the first level StartGame plays
    int worldId = 0;  // the world whose colours the scene wears
  };

  explicit LevelScene(const Options& options);
  LevelScene() : LevelScene(Options{}) {}
  ~LevelScene();
  LevelScene(const LevelScene&) = delete;
  LevelScene& operator=(const LevelScene&) = delete;

  // Through the game-flow stand-in, as the main window's play button would.
  void StartGame() { _gameManager.StartGame(); }
  // The respawn granted: the level resumes in front of the fatal wall of the last defeat.
  void Continue();
  // The defeat accepted.
  void GiveUp() { _progress.RegisterDefeat(); }

  // Recolours the scene with the world of `id` from the static data; false (and nothing
  // changed) when there is no such world.
  bool ApplyWorld(int id);
  // The worlds of the static data in bundle order; empty when it could not be loaded.
  int worldCount() const;
  int worldId() const { return _worldId; }

  game::ObjectsPool& pool() const { return *_rig.pool; }
  game::LevelController& controller() const { return *_rig.controller; }
  game::LevelSpawner& spawner() const { return *_rig.spawner; }
  game::PlayerController& player() const { return *_rig.player; }
  engine::Transform& playerTransform() const;
  game::UserActionListener& listener() const { return *_rig.listener; }
  engine::Camera& camera() const { return *_rig.camera; }
  game::WorldVisualController& worldVisualController() const { return *_rig.worldVisualController; }
  FakeGameManager& gameManager() { return _gameManager; }
  FakeGameProgress& progress() { return _progress; }

 private:
  game::LevelRig _rig;
  int _worldId = -1;

  FakeGameProgress _progress;
  std::unique_ptr<game::PlayerControlBehaviour> _controlBehaviour;
  std::unique_ptr<game::PlayerControllerLevelPlayer> _playerAdapter;
  FakeGameManager _gameManager;
};

}  // namespace testing_support
