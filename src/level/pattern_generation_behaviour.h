#pragma once
// Patterns: a dense run of walls whose door drifts sideways, turning at the corridor's edges or
// after a random number of walls, sometimes with all doors sliding together. Fields persist
// between patterns and levels (a still pattern carries the last moving one's speed unused).
#include <memory>
#include <vector>

#include "src/level/game_direction.h"
#include "src/level/level_settings.h"
#include "src/level/wall_data_list.h"

namespace game {

struct WallData;

class PatternGenerationBehaviour {
 public:
  void Init(const PatternSettings& settings, int doorScore);
  void SetPatternWallStep(int wallStep) { _patternWallStep = wallStep; }
  // Appends the pattern's walls to `walls` (the level's list, so they are not copied over from
  // a list of their own). Leaves `currentWallPosition` at the pattern's last wall.
  void GeneratePattern(int& currentWallPosition, float maxWallPosition, WallDataList& walls);

 private:
  std::shared_ptr<WallData> GenerateWall(int index);
  void MoveToNext();
  void SwapDirection();
  int getTargetDistance() const;

  float _currDoorPosition = 0.0f;
  float _newDoorPosition = 0.0f;
  int _currentWallPosition = 0;
  int _patternWallStep = 0;
  float _patternDoorStep = 0.0f;
  GameDirection _patternDirection = GameDirection::Left;
  int _curTurnDistanceLeft = 0;
  int _patternLength = 0;
  int _doorScore = 0;
  float _wallSpeed = 0.0f;
  PatternSettings _settings;
  bool _isMoving = false;
  GameDirection _movingDirection = GameDirection::Left;
};

}  // namespace game
