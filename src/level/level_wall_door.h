#pragma once
// A wall's door as the level sees it. The door object sits at its record's left edge.

namespace engine {
class Transform;
}

namespace game {

struct WallPartData;

class ILevelWallDoor {
 public:
  virtual ~ILevelWallDoor() = default;
  virtual engine::Transform& GetTransform() = 0;
  virtual WallPartData* GetData() const = 0;
  // Shatters the passed door.
  virtual void Blow(float speed) = 0;
};

}  // namespace game
