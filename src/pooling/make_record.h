#pragma once
// A plain pooled record made fresh when its pool has none idle. Its storage (record and count
// together) comes from the engine's recycled blocks, so records beyond the pool's size cost the
// heap nothing once a level has released as many as the next one needs.
#include <memory>

#include "engine/core/storage_allocator.h"

namespace game {

template <class T>
inline std::shared_ptr<T> MakeRecord() {
  return std::allocate_shared<T>(engine::StorageAllocator<T>());
}

}  // namespace game
