/*
 * Lays out a run of walls at a fixed spacing. GeneratePattern draws the values that hold for the
 * run, then alternates GenerateWall, which builds a record from the current fields, with
 * MoveToNext, which shifts those fields to the next wall. SwapDirection redraws the turn countdown
 * and the door step at each turn. Init and SetPatternWallStep must both have run before the first
 * pattern.
 */
#include "src/level/pattern_generation_behaviour.h"

#include <algorithm>
#include <cmath>

#include "src/core/main_constants.h"
#include "src/level/generation_random.h"
#include "src/level/wall_data.h"
#include "src/pooling/object_creator.h"

namespace game {

using C = MainConstants;
namespace gr = generation_random;

void PatternGenerationBehaviour::Init(const PatternSettings& settings, int doorScore) {
  _settings = settings;
  _doorScore = doorScore;
}

void PatternGenerationBehaviour::GeneratePattern(int& currentWallPosition, float maxWallPosition, WallDataList& walls) {
  _currentWallPosition = currentWallPosition;
  _currDoorPosition = engine::Random::Range(C::DoorBounds.x, C::DoorBounds.y);
  // Drawn once for the run and before the lengths below, because the finite pattern length and
  // getTargetDistance both choose their range by it.
  _isMoving = gr::Value() < _settings.movingChance;
  if (_isMoving) {
    _wallSpeed = gr::FloatRange(_settings.wallSpeed.x, _settings.wallSpeed.y);
    _movingDirection = gr::Value() >= 0.5f ? GameDirection::Right : GameDirection::Left;
  }
  if (_settings.isInfinite) {
    const float remaining = maxWallPosition - static_cast<float>(currentWallPosition);
    // Rounding up and counting the wall at the start makes the run reach or pass the end: with 95
    // left and a step of 10, 10 + 1 = 11 walls, the last at +100. The step must not be 0.
    _patternLength = static_cast<int>(std::ceil(remaining / static_cast<float>(_patternWallStep))) + 1;
  } else if (_isMoving) {
    _patternLength = gr::IntRange(C::MinMovingPatternDistance, C::MaxMovingPatternDistance);
  } else {
    _patternLength = gr::IntRange(C::MinPatternDistance, C::MaxPatternDistance);
  }
  _patternDoorStep = gr::FloatRange(_settings.doorStep.x, _settings.doorStep.y);
  _curTurnDistanceLeft = getTargetDistance();
  _patternDirection = static_cast<GameDirection>(gr::IntRange(0, 1));

  for (int i = 0; i < _patternLength; ++i) {
    walls.push_back(GenerateWall(i));
    if (i < _patternLength - 1) MoveToNext();
  }
  currentWallPosition = _currentWallPosition;
}

std::shared_ptr<WallData> PatternGenerationBehaviour::GenerateWall(int index) {
  std::shared_ptr<WallPartData> door = ObjectCreator::Create<WallPartData>(true);
  // The cast drops the fraction, so a product of 7.5 scores 7.
  const int score = _isMoving ? static_cast<int>(static_cast<float>(_doorScore) * C::MovingDoorScoreMult) : _doorScore;
  door->Init(_currDoorPosition, C::WallWidth, score);
  std::shared_ptr<WallData> wall = ObjectCreator::Create<WallData>(true);
  wall->Init(std::move(door), WallSettings{_currentWallPosition, _wallSpeed, _isMoving, index, _movingDirection});
  return wall;
}

void PatternGenerationBehaviour::MoveToNext() {
  _currentWallPosition += _patternWallStep;
  // The bounce uses the step in force before the swap; the swap then draws a new one.
  if (_patternDirection == GameDirection::Right) {
    if (_currDoorPosition >= C::DoorBounds.y) {
      _newDoorPosition = _currDoorPosition - _patternDoorStep;
      SwapDirection();
    } else {
      _newDoorPosition = _currDoorPosition + _patternDoorStep;
    }
  } else {
    if (_currDoorPosition <= C::DoorBounds.x) {
      _newDoorPosition = _currDoorPosition + _patternDoorStep;
      SwapDirection();
    } else {
      _newDoorPosition = _currDoorPosition - _patternDoorStep;
    }
  }
  // Runs after a bounce too, so the countdown SwapDirection has just drawn already loses one for
  // this wall.
  _curTurnDistanceLeft -= 1;
  if (_curTurnDistanceLeft <= 0) SwapDirection();
  // An overshooting step stops exactly on the bound, where the next call's edge test can see it
  // and turn the door back.
  _newDoorPosition = std::clamp(_newDoorPosition, C::DoorBounds.x, C::DoorBounds.y);
  _currDoorPosition = _newDoorPosition;
}

void PatternGenerationBehaviour::SwapDirection() {
  _curTurnDistanceLeft = getTargetDistance();
  _patternDirection = Opposite(_patternDirection);
  _patternDoorStep = gr::FloatRange(_settings.doorStep.x, _settings.doorStep.y);
}

int PatternGenerationBehaviour::getTargetDistance() const {
  if (_isMoving) return gr::IntRange(C::MinTurnMovingDistance, C::MaxTurnDistance);
  return gr::IntRange(C::MinTurnDistance, C::MaxTurnDistance);
}

}  // namespace game
