#pragma once
// Size-class free lists behind the engine's objects, components and their lists. A block given
// back is kept for the next request of its size class instead of going back to the heap, so a
// level that keeps destroying and re-making pieces of the same kinds stops allocating once it
// has reached its working size. The heap is asked for a few blocks at a time and never given
// them back. Each thread keeps its own lists. Under AddressSanitizer every request goes straight
// to the heap, so a use after free is still reported.
#include <cstddef>
#include <cstdint>

namespace engine {

class ObjectStorage {
 public:
  // At least `bytes`, aligned for any scalar type.
  static void* Allocate(std::size_t bytes);
  // `bytes` is the size asked for when the block was allocated.
  static void Free(void* block, std::size_t bytes) noexcept;

  // Requests served from the heap rather than from a free list (benchmarks, tests).
  static uint64_t heapRequests();
  // Whether blocks are kept at all (false under AddressSanitizer).
  static bool recycles();
};

}  // namespace engine
