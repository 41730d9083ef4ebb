#pragma once
// How a wall piece holds its pooled extent record: the same kind of reference the wall record
// itself uses for its door.
#include "src/level/wall_data.h"

namespace game {

using WallPartRef = decltype(WallData::doorData);

}  // namespace game
