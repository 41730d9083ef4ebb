#pragma once
// Runs a level: the root slides along −Z towards the player while the player keeps its depth.
// Every frame it advances the state, moves the root, detects collisions and reports progress;
// it handles doors, obstacles, the finish, the player's death and the continue, which moves
// the level back so the player faces the fatal wall again. Behind the main window it runs the
// same machinery without walls. The spawner must sit under this object.
#include <memory>
#include <optional>
#include <vector>

#include "src/core/component_ext.h"
#include "engine/core/math.h"
#include "engine/core/tween.h"
#include "engine/render/particle_system.h"
#include "src/level/level_collision_handler.h"
#include "src/level/level_settings.h"
#include "src/level/level_state.h"
#include "src/level/player_collision_detector.h"

namespace game {

class IGameManager;
class IGameProgressController;
class ILevelPlayer;
class LevelGenerator;
class LevelSpawner;

class LevelController : public ComponentExt, public ILevelCollisionHandler {
 public:
  LevelController();
  ~LevelController() override;

  // Scene wiring.
  void SetLevelSpawner(LevelSpawner* levelSpawner) { _levelSpawner = levelSpawner; }
  // Speed-effect particles driven by the level speed.
  void SetParticles(std::vector<engine::Handle<engine::ParticleSystem>> particles) { _particles = std::move(particles); }

  void Init(ILevelPlayer& player, IGameManager& gameManager, IGameProgressController& progressController);
  void StartGame(int level);
  void SimulateLevelActive();
  void DisableLevel();
  void ContinueLevel(std::shared_ptr<WallData> lastWall);

  void OnObstacle(ILevelWallObstacle& wallObstacle, const std::shared_ptr<WallData>& wallData,
                  float playerPosition) override;
  void OnDoor(ILevelWallDoor& wallDoor) override;
  void OnFinishWall(ILevelFinishWall& finishWall, float playerPosition) override;

  void Update() override;

  LevelState* levelState() const { return _levelState ? &*_levelState : nullptr; }
  const LevelSettings& settings() const { return _settings; }
  bool isActive() const { return _isActive; }

 private:
  void ResetLevel();
  void MoveLevel();
  void UpdateSpeed();
  void StopLevel();
  void PlayerDead(std::shared_ptr<WallData> wallData);
  void MoveLevelBack();
  void ChangeLevelProgress(float newProgress);
  void SetParticlesStartSpeed(float speed);
  void SetParticlesSimulationSpeed(float speed);

  LevelSpawner* _levelSpawner = nullptr;
  std::vector<engine::Handle<engine::ParticleSystem>> _particles;
  std::unique_ptr<LevelGenerator> _levelGenerator;
  engine::Vector3 _startLocalPosition{0.0f, 0.0f, 0.0f};
  engine::Vector3 _localPosition{0.0f, 0.0f, 0.0f};
  bool _isActive = false;
  // In place, so a level start does not allocate one.
  mutable std::optional<LevelState> _levelState;
  LevelSettings _settings;
  ILevelPlayer* _player = nullptr;
  PlayerCollisionDetector _playerCollisionDetector;
  IGameManager* _gameManager = nullptr;
  IGameProgressController* _progressController = nullptr;
  engine::Tween _moveBackTween;
  // Bumped by every reset, so a move-back that outlives its level does nothing.
  unsigned _runId = 0;
};

}  // namespace game
