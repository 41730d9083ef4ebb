#pragma once
// Keeps the generated level as a queue of spawn commands and turns them into wall objects just
// in time: the spawner rides on the last spawned wall, and when that wall comes within the
// spawn distance of the player the next command runs, one per frame. A background routine
// removes walls that have fallen 40 units behind. Its object must sit directly under
// `_levelTransform`, beside the walls.
#include <memory>
#include <span>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "src/core/component_ext.h"
#include "src/level/finish_depth_marker.h"
#include "src/level/level_parts_getter.h"
#include "src/level/wall_data_list.h"

namespace engine {
class Transform;
}

namespace game {

class ILevelObjectFactory;
class LevelSpawner;
struct WallData;

class ISpawnCommand {
 public:
  virtual ~ISpawnCommand() = default;
  virtual void Execute(float timeFromPrevSpawn) = 0;
};

// The callbacks are the spawner's own members: a member pointer instead of a std::function
// keeps a queued command cheap to make and to drop, as a level queues one per wall
// (BM_GenerateLevel's allocs_per_level stays 0).
class WallSpawnCommand final : public ISpawnCommand {
 public:
  using SpawnCallback = void (LevelSpawner::*)(const std::shared_ptr<WallData>&);
  WallSpawnCommand(std::shared_ptr<WallData> wallData, LevelSpawner& owner, SpawnCallback onSpawn)
      : _wallData(std::move(wallData)), _owner(&owner), _onSpawn(onSpawn) {}
  void Execute(float timeFromPrevSpawn) override;

 private:
  std::shared_ptr<WallData> _wallData;
  LevelSpawner* _owner;
  SpawnCallback _onSpawn;
};

class FinishWallSpawnCommand final : public ISpawnCommand {
 public:
  using SpawnCallback = void (LevelSpawner::*)(int);
  FinishWallSpawnCommand(int position, LevelSpawner& owner, SpawnCallback onSpawn)
      : _owner(&owner), _onSpawn(onSpawn), _position(position) {}
  void Execute(float timeFromPrevSpawn) override;

 private:
  LevelSpawner* _owner;
  SpawnCallback _onSpawn;
  int _position;
};

class LevelSpawner : public ComponentExt, public ILevelPartsGetter {
 public:
  // Scene wiring: the parent of every wall, of the finish wall and of the spawner itself.
  void SetLevelTransform(engine::Transform* levelTransform) { _levelTransform = levelTransform; }
  // Scene wiring: where wall objects come from.
  void SetObjectFactory(ILevelObjectFactory* objectFactory) { _objectFactory = objectFactory; }

  void AddWallForSpawn(std::shared_ptr<WallData> wallData);
  void AddPatternWallForSpawn(std::shared_ptr<WallData> wallData);
  void AddFinishWallForSpawn(int position);
  void SpawnPattern(std::span<const std::shared_ptr<WallData>> wallData);

  const std::vector<ILevelWall*>& GetWalls() const override { return _walls; }
  ILevelFinishWall* GetFinishWall() const override { return _finishWall; }

  // Continue after a respawn: drops every wall before the fatal one and lets it be met again.
  void ClearLevelUntil(WallData* wallData);
  // Removes every wall, the finish wall and every queued command.
  void ClearLevel();
  // Runs at most one queued command.
  void Spawn(float elapsedTime);

  size_t queuedCommandCount() const { return _spawnCommands.size() - _nextCommand; }

  void Start() override;
  void Update() override;

 private:
  friend class WallSpawnCommand;
  friend class FinishWallSpawnCommand;

  void OnSpawn(const std::shared_ptr<WallData>& wallData);
  void OnSpawnPattern(const std::shared_ptr<WallData>& wallData);
  void OnFinishWallSpawn(int wallPosition);
  ILevelWall* SpawnWall(const std::shared_ptr<WallData>& wallData);
  engine::Routine CheckAndDestroyWalls();

  engine::Transform* _levelTransform = nullptr;
  ILevelObjectFactory* _objectFactory = nullptr;
  // The queue holds its commands by value and keeps its capacity from level to level, so
  // queueing a level's walls does not allocate one command per wall.
  using SpawnCommand = std::variant<WallSpawnCommand, FinishWallSpawnCommand>;
  std::vector<SpawnCommand> _spawnCommands;
  size_t _nextCommand = 0;
  std::vector<ILevelWall*> _walls;
  ILevelFinishWall* _finishWall = nullptr;
  std::unique_ptr<FinishDepthMarker> _finishDepthMarker;
  engine::Vector3 _startLocalPosition{0.0f, 0.0f, 0.0f};
  engine::RoutineHandle _checkAndDestroyWalls;
  float _elapsedTimeFromStartPattern = 0.0f;
  bool _started = false;
};

}  // namespace game
