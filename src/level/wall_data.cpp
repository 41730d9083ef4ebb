#include "src/level/wall_data.h"

#include "src/core/main_constants.h"
#include "src/pooling/object_creator.h"

namespace game {

void WallPartData::Destroy() {
  // Only records held by a shared pointer (all pooled ones) can go back.
  if (std::shared_ptr<WallPartData> self = weak_from_this().lock()) ObjectCreator::DisableObject(std::move(self));
}

void WallData::UpdateData(const WallPartData& newDoorData) {
  leftObstacleData->Init(0.0f, newDoorData.position, 0);
  const float doorEnd = newDoorData.position + newDoorData.width;
  rightObstacleData->Init(doorEnd, MainConstants::LevelWidth - doorEnd, 0);
}

void WallData::Destroy() {
  if (std::shared_ptr<WallData> self = weak_from_this().lock()) ObjectCreator::DisableObject(std::move(self));
}

}  // namespace game
