#include "src/level/wall_data.h"

#include "src/core/main_constants.h"
#include "src/objects/object_creator.h"

namespace game {

void WallPartData::Destroy() { ObjectCreator::DisableObject<WallPartData>(this); }

void WallData::Init(WallPartData* wallDoorData, const WallSettings& wallSettings) {
  isPassed = false;
  settings = wallSettings;
  leftObstacleData = ObjectCreator::Create<WallPartData>(true);
  leftObstacleData->Init(0.0f, wallDoorData->position, 0);
  doorData = wallDoorData;
  rightObstacleData = ObjectCreator::Create<WallPartData>(true);
  const float doorEnd = wallDoorData->position + wallDoorData->width;
  rightObstacleData->Init(doorEnd, MainConstants::LevelWidth - doorEnd, 0);
}

void WallData::UpdateData(const WallPartData& newDoorData) {
  leftObstacleData->Init(0.0f, newDoorData.position, 0);
  const float doorEnd = newDoorData.position + newDoorData.width;
  rightObstacleData->Init(doorEnd, MainConstants::LevelWidth - doorEnd, 0);
}

void WallData::Destroy() {
  // The obstacle records belong to this record alone (the wall's obstacle objects make their
  // own), so they go back with it rather than being lost.
  if (leftObstacleData != nullptr) leftObstacleData->Destroy();
  if (rightObstacleData != nullptr) rightObstacleData->Destroy();
  leftObstacleData = nullptr;
  rightObstacleData = nullptr;
  ObjectCreator::DisableObject<WallData>(this);
}

}  // namespace game
