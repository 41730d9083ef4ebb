#pragma once
// How a wall piece holds its pooled extent record, and how a piece makes one.
#include <memory>

#include "src/level/wall_part_data.h"
#include "src/pooling/object_creator.h"

namespace game {

using WallPartRef = std::shared_ptr<WallPartData>;

// A pooled record with the given extent.
inline WallPartRef NewWallPartRecord(float position, float width, int score) {
  WallPartRef record = ObjectCreator::Create<WallPartData>(true);
  record->Init(position, width, score);
  return record;
}

}  // namespace game
