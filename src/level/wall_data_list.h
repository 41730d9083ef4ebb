#pragma once
// A level's walls (or a pattern's) in generation order. The list lives in the engine's recycled
// storage, so a new level's list takes the memory the last one gave back.
#include <memory>

#include "engine/core/storage_allocator.h"

namespace game {

struct WallData;

using WallDataList = engine::StorageVector<std::shared_ptr<WallData>>;

}  // namespace game
