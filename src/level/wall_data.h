#pragma once
// The description of one wall: its door, the two obstacles beside it and how it moves.
// A pooled record, always held through a shared pointer and given back with
// ObjectCreator::DisableObject; the obstacle records follow the door.
#include <memory>

#include "src/core/main_constants.h"
#include "src/level/wall_part_data.h"
#include "src/level/wall_settings.h"
#include "src/pooling/class_attributes.h"
#include "src/pooling/object_creator.h"

namespace game {

struct WallData {
  // Written out so that a fresh record is not zeroed before its member initialisers run.
  WallData() {}

  bool isPassed = false;  // the player has reached this wall
  std::shared_ptr<WallPartData> doorData;
  std::shared_ptr<WallPartData> leftObstacleData;
  std::shared_ptr<WallPartData> rightObstacleData;
  WallSettings settings;

  // Takes two obstacle records from the pool; the door record is the caller's.
  void Init(std::shared_ptr<WallPartData> wallDoorData, const WallSettings& wallSettings) {
    isPassed = false;
    settings = wallSettings;
    leftObstacleData = ObjectCreator::Create<WallPartData>(true);
    leftObstacleData->Init(0.0f, wallDoorData->position, 0);
    const float doorEnd = wallDoorData->position + wallDoorData->width;
    doorData = std::move(wallDoorData);
    rightObstacleData = ObjectCreator::Create<WallPartData>(true);
    rightObstacleData->Init(doorEnd, MainConstants::LevelWidth - doorEnd, 0);
  }
  // Refits the obstacles around a door that has moved; the door record is kept.
  void UpdateData(const WallPartData& newDoorData);
};

template <>
struct ClassAttributes<WallData> {
  static constexpr PooledObjectAttribute pooledObject{30};
  static inline const AttributeRegistration<WallData> registration;
};

}  // namespace game
