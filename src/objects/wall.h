#pragma once
// One wall across the corridor, built from its record: a door between two obstacles. Wall-local
// X runs from 0 (left edge) to LevelWidth. A moving wall slides its door back and forth between
// the door bounds every frame.
#include <memory>

#include "src/core/component_ext.h"
#include "src/level/game_direction.h"
#include "src/level/level_wall.h"
#include "src/pooling/class_attributes.h"

namespace game {

class WallDoor;
class WallObstacle;
struct WallData;

class Wall : public ComponentExt, public ILevelWall {
 public:
  void Init(std::shared_ptr<WallData> wallData) override;
  void UpdateWall(const std::shared_ptr<WallData>& wallData);
  // Slides the door `distance` along its path: a triangle wave between the door bounds, so one
  // long step lands where many short ones would.
  void Move(float distance) override;
  void Destroy() override;

  const std::shared_ptr<WallData>& GetData() const override { return data; }
  engine::Transform& GetTransform() override { return *cachedTransform(); }
  ILevelWallDoor* GetDoor() override;
  ILevelWallObstacle* GetLeftObstacle() override;
  ILevelWallObstacle* GetRightObstacle() override;

  WallDoor* door() const { return _door; }
  WallObstacle* leftObstacle() const { return _leftObstacle; }
  WallObstacle* rightObstacle() const { return _rightObstacle; }
  GameDirection movingDirection() const { return _movingDirection; }

  void Update() override;

 private:
  WallObstacle* _leftObstacle = nullptr;
  WallDoor* _door = nullptr;
  WallObstacle* _rightObstacle = nullptr;
  std::shared_ptr<WallData> data;
  float _wallSpeed = 0.0f;
  GameDirection _movingDirection = GameDirection::Left;
};

template <>
struct ClassAttributes<Wall> {
  static constexpr PooledObjectAttribute pooledObject{20};
  static constexpr TemplatePathAttribute templatePath{"Prefabs/Level/Wall"};
  static inline const AttributeRegistration<Wall> registration;
};

}  // namespace game
