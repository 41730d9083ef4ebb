/*
 * Makes one ordinary wall per call, with a randomly placed door that may slide. The caller's
 * position is both input and output: the wall is built at it, then it moves on by a random step
 * for whatever comes next.
 */
#include "src/level/normal_generation_behaviour.h"

#include "src/core/main_constants.h"
#include "src/level/generation_random.h"
#include "src/level/wall_data.h"
#include "src/pooling/object_creator.h"

namespace game {

using C = MainConstants;
namespace gr = generation_random;

void NormalGenerationBehaviour::Init(const NormalSettings& settings, int doorScore) {
  _settings = settings;
  _doorScore = doorScore;
}

std::shared_ptr<WallData> NormalGenerationBehaviour::GenerateWall(int& currentWallPosition) {
  _currentWallPosition = currentWallPosition;
  std::shared_ptr<WallPartData> door = ObjectCreator::Create<WallPartData>(true);
  const float p = gr::FloatRange(C::DoorBounds.x, C::DoorBounds.y);
  const float v = gr::Value();
  const bool isMoving = v < _settings.movingDoorChance;
  int score = _doorScore;
  // The cast drops any fraction, so a moving door's score need not remain a multiple of 5.
  if (isMoving) score = static_cast<int>(static_cast<float>(score) * C::MovingDoorScoreMult);
  door->Init(p, C::WallWidth, score);

  std::shared_ptr<WallData> wall = ObjectCreator::Create<WallData>(true);
  // Speed and direction are drawn for still doors too; isMoving records whether the door slides.
  const float speed = gr::FloatRange(_settings.wallSpeed.x, _settings.wallSpeed.y);
  const GameDirection direction = gr::Value() >= 0.5f ? GameDirection::Right : GameDirection::Left;
  wall->Init(std::move(door), WallSettings{_currentWallPosition, speed, isMoving, 0, direction});

  MoveToNext();
  currentWallPosition = _currentWallPosition;
  return wall;
}

void NormalGenerationBehaviour::MoveToNext() {
  // Both limits lose their fraction before the draw, so 12.7 counts as 12.
  _currentWallPosition += gr::IntRange(static_cast<int>(_settings.wallStep.x), static_cast<int>(_settings.wallStep.y));
}

}  // namespace game
