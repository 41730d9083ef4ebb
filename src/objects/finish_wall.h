#pragma once
// The last wall of a level: solid across the whole width until the player reaches it, when a
// door-sized piece at the player's X bursts.
#include "src/core/component_ext.h"
#include "src/level/level_finish_wall.h"
#include "src/pooling/class_attributes.h"

namespace game {

class WallFinishDoor;
class WallFinishObstacle;

class FinishWall : public ComponentExt, public ILevelFinishWall {
 public:
  void Init() override;
  void Blow(float speed, float playerPosition) override;
  // Centres the breakable piece on the player's world X, as far as the wall allows.
  void Move(float playerPosition);
  void Destroy() override;

  engine::Transform& GetTransform() override { return *cachedTransform(); }
  WallFinishObstacle* leftObstacle() const { return _leftObstacle; }
  WallFinishDoor* door() const { return _door; }
  WallFinishObstacle* rightObstacle() const { return _rightObstacle; }

 private:
  WallFinishObstacle* _leftObstacle = nullptr;
  WallFinishDoor* _door = nullptr;
  WallFinishObstacle* _rightObstacle = nullptr;
};

template <>
struct ClassAttributes<FinishWall> {
  static constexpr PooledObjectAttribute pooledObject{1};
  static constexpr TemplatePathAttribute templatePath{"Prefabs/Level/FinishWall"};
  static inline const AttributeRegistration<FinishWall> registration;
};

}  // namespace game
