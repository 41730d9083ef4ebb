#pragma once
// The mutable state of one level run and the rules that change it: doors speed the level up
// and build the multiplier, obstacles slow it down and end a run that was already slow.
#include <memory>
#include <vector>

#include "src/level/wall_data_list.h"

namespace game {

struct WallData;

class LevelState {
 public:
  // `walls` null: the idle background run, which has no length.
  LevelState(float levelMaxSpeed, const WallDataList* walls);
  // Takes the generated list itself rather than a copy.
  LevelState(float levelMaxSpeed, WallDataList&& walls);

  void Move();
  void Move(float delta);
  bool IsMoving() const { return speed > 0.0f; }
  void Stop() { speed = 0.0f; }
  // The restart speed after a respawn.
  void Continue();
  void SpendTry() { tries -= 1; }
  bool HasTry() const { return tries > 0; }
  float GetProgress() const { return position / _levelLength; }

  void ProcessDoorHit();
  // `isDead` is judged on the speed before the hit; the slow-down applies either way.
  void ProcessObstacleHit(bool& isDead);

  float levelLength() const { return _levelLength; }
  const WallDataList& walls() const { return _walls; }

  float speed = 0.0f;
  float position = 0.0f;
  int currentMult = 1;
  int tries = 0;

 private:
  LevelState(float levelMaxSpeed, WallDataList&& walls, bool hasWalls);

  float _maxSpeed;
  float _deadSpeed;
  float _minSpeed;
  int _doorInARow = 0;
  float _levelLength = 0.0f;
  WallDataList _walls;
};

}  // namespace game
