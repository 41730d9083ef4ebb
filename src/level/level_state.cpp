/*
 * Applies hits and movement to a run's speed, position and score multiplier. Speed limits are
 * fractions of the level's top speed fixed at construction, and the length comes from the last
 * wall's depth. Multiplier listeners are notified only when the value changes.
 */
#include "src/level/level_state.h"

#include <algorithm>

#include "engine/core/time.h"
#include "src/core/main_constants.h"
#include "src/level/wall_data.h"
#include "src/core/ui_event_manager.h"

namespace game {

using C = MainConstants;

// Copies the caller's list. The flag keeps a null list, whose length stays 0, apart from an empty
// one, which still gets a length.
LevelState::LevelState(float levelMaxSpeed, const WallDataList* walls)
    : LevelState(levelMaxSpeed, walls != nullptr ? WallDataList(*walls) : WallDataList(), walls != nullptr) {}

LevelState::LevelState(float levelMaxSpeed, WallDataList&& walls) : LevelState(levelMaxSpeed, std::move(walls), true) {}

LevelState::LevelState(float levelMaxSpeed, WallDataList&& walls, bool hasWalls)
    : speed(C::StartLevelSpeedMult * levelMaxSpeed),
      tries(C::RespawnTries),
      _maxSpeed(levelMaxSpeed),
      _deadSpeed(C::MinLevelSpeedDeadMult * levelMaxSpeed),
      _minSpeed(C::MinLevelSpeedMult * levelMaxSpeed),
      _walls(std::move(walls)) {
  if (hasWalls) {
    // A level too short for any wall ends at the finish wall, which then stands at the spawn
    // distance.
    _levelLength = _walls.empty() ? static_cast<float>(C::SpawnDistance)
                                  : static_cast<float>(_walls.back()->settings.wallPosition);
  }
}

void LevelState::Move() { position += speed * engine::Time::deltaTime(); }

void LevelState::Move(float delta) { position += delta; }

void LevelState::Continue() { speed = _maxSpeed * C::StartLevelSpeedMult; }

void LevelState::ProcessDoorHit() {
  // At top speed 20 a door adds 0.5 and an obstacle takes 5, so ten doors win back one hit.
  speed = std::min(speed + 0.025f * _maxSpeed, _maxSpeed);
  _doorInARow += 1;
  // Integer division raises the multiplier once per full streak: if the constant were 10, nine
  // doors would give 1 and ten give 2.
  const int m = std::clamp(_doorInARow / C::MultiplyScoreEveryWallInARow + 1, 1, C::MaxMultiplyScore);
  if (m != currentMult) UIEventManager::OnMultiplyChanged.Invoke(m);
  currentMult = m;
}

void LevelState::ProcessObstacleHit(bool& isDead) {
  // Must come before the slow-down, or a hit would be judged on the speed it had just reduced.
  isDead = speed <= _deadSpeed;
  speed = std::clamp(speed - 0.25f * _maxSpeed, _minSpeed, _maxSpeed);
  _doorInARow = 0;
  if (currentMult != 1) UIEventManager::OnMultiplyChanged.Invoke(1);
  currentMult = 1;
}

}  // namespace game
