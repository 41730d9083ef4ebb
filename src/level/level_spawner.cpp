/*
 * Runs the spawn queue against the spawner's own depth. Each spawned wall pulls the spawner's
 * transform to its position, so the depth test in Update measures the newest wall and holds back
 * the next command until that wall is near enough. Commands call back into the private OnSpawn
 * handlers through member pointers. Ordinary and pattern walls share SpawnWall, and the pattern
 * clock places sliding doors. Live walls are kept in spawn order, which cleanup and respawning
 * rely on.
 */
#include "src/level/level_spawner.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "src/core/main_constants.h"
#include "src/level/level_finish_wall.h"
#include "src/level/level_object_factory.h"
#include "src/level/level_wall.h"
#include "src/level/wall_data.h"

namespace game {
namespace {

// Walls this far behind the player are gone from view.
constexpr float kDestroyDepth = -40.0f;
// A wall can outlive the destroy depth by about this long, as depths are checked only once per
// interval.
constexpr float kCleanupInterval = 0.5f;

}  // namespace

// The time argument is unused here; OnSpawnPattern reads the spawner's clock itself, after
// resetting it for a pattern's first wall.
void WallSpawnCommand::Execute(float) { (_owner->*_onSpawn)(_wallData); }

void FinishWallSpawnCommand::Execute(float) { (_owner->*_onSpawn)(_position); }

void LevelSpawner::AddWallForSpawn(std::shared_ptr<WallData> wallData) {
  _spawnCommands.emplace_back(std::in_place_type<WallSpawnCommand>, std::move(wallData), *this, &LevelSpawner::OnSpawn);
}

void LevelSpawner::AddPatternWallForSpawn(std::shared_ptr<WallData> wallData) {
  _spawnCommands.emplace_back(std::in_place_type<WallSpawnCommand>, std::move(wallData), *this,
                              &LevelSpawner::OnSpawnPattern);
}

void LevelSpawner::AddFinishWallForSpawn(int position) {
  _spawnCommands.emplace_back(std::in_place_type<FinishWallSpawnCommand>, position, *this,
                              &LevelSpawner::OnFinishWallSpawn);
}

void LevelSpawner::SpawnPattern(std::span<const std::shared_ptr<WallData>> wallData) {
  _elapsedTimeFromStartPattern = 0.0f;
  for (const auto& data : wallData) AddPatternWallForSpawn(data);
}

void LevelSpawner::Spawn(float elapsedTime) {
  // Commands before _nextCommand have already run. Advancing an index avoids shifting the whole
  // vector for each wall.
  if (_nextCommand >= _spawnCommands.size()) return;
  // Taken out of the queue first: running it may queue more.
  SpawnCommand command = std::move(_spawnCommands[_nextCommand++]);
  // Reset before the command runs, so that anything it queues starts at index 0 and isn't wiped.
  // With three commands the index goes 1, 2, then back to 0.
  if (_nextCommand == _spawnCommands.size()) {
    _spawnCommands.clear();
    _nextCommand = 0;
  }
  std::visit([elapsedTime](ISpawnCommand& c) { c.Execute(elapsedTime); }, command);
}

void LevelSpawner::Start() {
  _started = true;
  // ClearLevel brings the spawner back to this spot; _started tells it that the spot has been
  // recorded.
  _startLocalPosition = transform().localPosition();
  _checkAndDestroyWalls = StartRoutine(CheckAndDestroyWalls());
}

void LevelSpawner::Update() {
  _elapsedTimeFromStartPattern += engine::Time::deltaTime();
  if (transform().position().z <= static_cast<float>(MainConstants::SpawnDistance)) {
    Spawn(_elapsedTimeFromStartPattern);
  }
}

engine::Routine LevelSpawner::CheckAndDestroyWalls() {
  for (;;) {
    // Walks backwards so that erasing an entry doesn't shift one still to be checked. The wall
    // leaves the list before Destroy, so GetWalls never offers a wall already given back.
    for (size_t j = _walls.size(); j-- > 0;) {
      if (_walls[j]->GetTransform().position().z <= kDestroyDepth) {
        ILevelWall* wall = _walls[j];
        _walls.erase(_walls.begin() + static_cast<std::ptrdiff_t>(j));
        wall->Destroy();
      }
    }
    co_await engine::WaitSeconds(kCleanupInterval);
  }
}

ILevelWall* LevelSpawner::SpawnWall(const std::shared_ptr<WallData>& wallData) {
  if (_objectFactory == nullptr || _levelTransform == nullptr) {
    engine::Log::Error("LevelSpawner: no object factory or level transform");
    return nullptr;
  }
  ILevelWall* wall = _objectFactory->CreateWall(*_levelTransform);
  // The loader has already logged why; the level goes on without this wall.
  if (wall == nullptr) return nullptr;
  wall->Init(wallData);
  // Half the level width to the left, so the wall's left end is placed with the level centred on
  // local x = 0.
  const engine::Vector3 local(-MainConstants::LevelWidth / 2.0f, 0.0f,
                              static_cast<float>(wallData->settings.wallPosition));
  wall->GetTransform().SetLocalPosition(local);
  _walls.push_back(wall);
  // Makes Update wait for this wall. When creation fails the spawner stays at the previous wall,
  // so the missing one doesn't delay the next command.
  transform().SetLocalPosition(local);
  return wall;
}

void LevelSpawner::OnSpawn(const std::shared_ptr<WallData>& wallData) { SpawnWall(wallData); }

void LevelSpawner::OnSpawnPattern(const std::shared_ptr<WallData>& wallData) {
  // Queueing happens long before the wall appears, so the clock is restarted when the pattern's
  // first wall is really spawned.
  if (wallData->settings.patternIndex == 0) _elapsedTimeFromStartPattern = 0.0f;
  ILevelWall* wall = SpawnWall(wallData);
  // Advance the door as if it had been sliding since the pattern's first wall appeared, so
  // all doors of a moving pattern slide in phase.
  if (wall != nullptr && wallData->settings.isMoving) {
    // A speed of 2 and a wall spawned 1.5 s after the first gives a head start of 3 units.
    wall->Move(wallData->settings.movingSpeed * _elapsedTimeFromStartPattern);
  }
}

void LevelSpawner::OnFinishWallSpawn(int wallPosition) {
  if (_objectFactory == nullptr || _levelTransform == nullptr) {
    engine::Log::Error("LevelSpawner: no object factory or level transform");
    return;
  }
  const engine::Vector3 local(-MainConstants::LevelWidth / 2.0f, 0.0f, static_cast<float>(wallPosition));
  // Done before the finish wall is created, because the fallback marker is built on this
  // transform.
  transform().SetLocalPosition(local);
  ILevelFinishWall* finishWall = _objectFactory->CreateFinishWall(*_levelTransform);
  if (finishWall == nullptr) {
    // The loader has already logged why. Without a stand-in a perfect run would never end.
    if (_finishDepthMarker == nullptr) _finishDepthMarker = std::make_unique<FinishDepthMarker>(transform());
    // The spawner owns the marker and keeps it for later levels; _finishWall merely points to it.
    _finishWall = _finishDepthMarker.get();
    return;
  }
  finishWall->Init();
  finishWall->GetTransform().SetLocalPosition(local);
  _finishWall = finishWall;
}

// Requires a non-null record. The flag is cleared even if no live wall holds the record, in which
// case nothing is removed. If it is at index 2, walls 1 and 0 go and the wall itself stays.
void LevelSpawner::ClearLevelUntil(WallData* wallData) {
  wallData->isPassed = false;
  auto it = std::find_if(_walls.begin(), _walls.end(), [wallData](ILevelWall* w) { return w->GetData().get() == wallData; });
  if (it == _walls.end()) return;
  for (auto j = it - _walls.begin(); j-- > 0;) {
    ILevelWall* wall = _walls[static_cast<size_t>(j)];
    _walls.erase(_walls.begin() + j);
    wall->Destroy();
  }
}

void LevelSpawner::ClearLevel() {
  _elapsedTimeFromStartPattern = 0.0f;
  // The list is left intact during this loop and emptied afterwards. Clearing the queue as well
  // keeps leftovers of the old level from spawning into the next.
  for (size_t j = _walls.size(); j-- > 0;) _walls[j]->Destroy();
  if (_finishWall != nullptr) {
    _finishWall->Destroy();
    _finishWall = nullptr;
  }
  _walls.clear();
  _spawnCommands.clear();
  _nextCommand = 0;
  // Before Start the spawner still stands where the scene put it.
  if (_started) transform().SetLocalPosition(_startLocalPosition);
}

}  // namespace game
