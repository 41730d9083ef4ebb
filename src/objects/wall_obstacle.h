#pragma once
// One obstacle of a wall, made of three pieces: left of the hole, the hole piece (invisible until
// the player breaks through) and right of the hole. A hole, once open, stays inside the obstacle
// while a moving door resizes it.
#include "src/core/component_ext.h"
#include "src/objects/wall_part_ref.h"
#include "src/level/level_wall_obstacle.h"
#include "src/pooling/class_attributes.h"

namespace game {

class WallObstaclePart;

class WallObstacle : public ComponentExt, public ILevelWallObstacle {
 public:
  void Init(const WallPartRef& wallPartData);
  void UpdateObstacle(const WallPartRef& wallPartData);
  // Opens a hole centred on the player's world X, as far as the obstacle allows.
  void Move(float playerPosition);
  void Blow(float speed, float playerPosition) override;
  void Destroy();

  const WallPartRef& GetData() const { return data; }
  WallObstaclePart* leftPart() const { return _leftObstacle; }
  WallObstaclePart* holePart() const { return _door; }
  WallObstaclePart* rightPart() const { return _rightObstacle; }

 private:
  bool HasPieces() const;
  void RefitSides(const WallPartData& hole);

  WallObstaclePart* _leftObstacle = nullptr;
  WallObstaclePart* _door = nullptr;
  WallObstaclePart* _rightObstacle = nullptr;
  WallPartRef data{};
};

template <>
struct ClassAttributes<WallObstacle> {
  static constexpr PooledObjectAttribute pooledObject{30};
  static constexpr TemplatePathAttribute templatePath{"Prefabs/Level/WallObstacle"};
  static inline const AttributeRegistration<WallObstacle> registration;
};

}  // namespace game
