#pragma once
// One of a wall's two obstacles as the level sees it.

namespace game {

class ILevelWallObstacle {
 public:
  virtual ~ILevelWallObstacle() = default;
  // Breaks a hole where the player hit; `playerPosition` is the player's world X.
  virtual void Blow(float speed, float playerPosition) = 0;
};

}  // namespace game
