#pragma once
// The finish wall as the spawner, collision detection and the level controller see it.

namespace engine {
class Transform;
}

namespace game {

class ILevelFinishWall {
 public:
  virtual ~ILevelFinishWall() = default;
  virtual void Init() = 0;
  virtual void Destroy() = 0;
  virtual engine::Transform& GetTransform() = 0;
  // Bursts a door-sized piece at the player's world X.
  virtual void Blow(float speed, float playerPosition) = 0;
};

}  // namespace game
