#pragma once
// How a wall piece holds its pooled extent record: the same kind of reference the wall record
// itself uses for its door, and made the same way.
#include "src/level/wall_data.h"
#include "src/objects/object_creator.h"

namespace game {

using WallPartRef = decltype(WallData::doorData);

// A pooled record with the given extent.
inline WallPartRef NewWallPartRecord(float position, float width, int score) {
  WallPartRef record = ObjectCreator::Create<WallPartData>(true);
  record->Init(position, width, score);
  return record;
}

}  // namespace game
