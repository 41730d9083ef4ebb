#pragma once
// A standard allocator over ObjectStorage, for the lists that objects and components build and
// drop with them (children, components, particles), and for pooled records.
#include <cstddef>
#include <vector>

#include "engine/core/object_storage.h"

namespace engine {

template <class T>
struct StorageAllocator {
  using value_type = T;

  StorageAllocator() = default;
  template <class U>
  StorageAllocator(const StorageAllocator<U>&) noexcept {}  // NOLINT: rebinding is implicit

  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned types need their own storage");
    return static_cast<T*>(ObjectStorage::Allocate(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { ObjectStorage::Free(p, n * sizeof(T)); }

  template <class U>
  friend bool operator==(const StorageAllocator&, const StorageAllocator<U>&) noexcept {
    return true;
  }
};

template <class T>
using StorageVector = std::vector<T, StorageAllocator<T>>;

}  // namespace engine
