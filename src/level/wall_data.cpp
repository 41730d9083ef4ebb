/*
 * Gives the two obstacle records the width the door leaves free on either side.
 */
#include "src/level/wall_data.h"

#include "src/core/main_constants.h"
#include "src/pooling/object_creator.h"

namespace game {

// Both obstacle records must exist, so Init has to come first.
void WallData::UpdateData(const WallPartData& newDoorData) {
  leftObstacleData->Init(0.0f, newDoorData.position, 0);
  const float doorEnd = newDoorData.position + newDoorData.width;
  rightObstacleData->Init(doorEnd, MainConstants::LevelWidth - doorEnd, 0);
}

}  // namespace game
