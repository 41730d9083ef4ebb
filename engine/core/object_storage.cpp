#include "engine/core/object_storage.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define GLOWGATE_STORAGE_PASSTHROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLOWGATE_STORAGE_PASSTHROUGH 1
#endif
#endif

namespace engine {
namespace {

// 16-byte steps up to 512 bytes (where objects and short lists live), then powers of two up
// to 64 KiB (kCoarseLimit); anything larger goes to the heap every time.
constexpr std::size_t kStep = 16;
constexpr std::size_t kFineLimit = 512;
constexpr int kFineClasses = static_cast<int>(kFineLimit / kStep);  // 32
constexpr int kClasses = kFineClasses + 7;                           // 1 KiB .. 64 KiB

struct FreeBlock {
  FreeBlock* next;
};

// A chunk's blocks that were never handed out yet; carved one at a time, so that a chunk's
// pages are touched only once they are used.
struct Unused {
  unsigned char* next = nullptr;
  unsigned char* end = nullptr;
};

struct Lists {
  FreeBlock* heads[kClasses] = {};
  Unused unused[kClasses] = {};
  uint64_t heapRequests = 0;
};

thread_local Lists t_lists;

}  // namespace

#ifndef GLOWGATE_STORAGE_PASSTHROUGH
namespace {

constexpr std::size_t kCoarseLimit = 64 * 1024;
// A miss takes this much at once, carved into blocks of its class: fewer trips to the heap
// while a level warms up, and room for a busier moment than the ones seen so far.
constexpr std::size_t kChunk = 16 * 1024;

// The class of a request, or -1 for one too large to keep.
int ClassOf(std::size_t bytes) {
  if (bytes <= kFineLimit) return bytes == 0 ? 0 : static_cast<int>((bytes - 1) / kStep);
  if (bytes > kCoarseLimit) return -1;
  int index = kFineClasses;
  for (std::size_t size = 2 * kFineLimit; size < bytes; size *= 2) ++index;
  return index;
}

std::size_t BlockSize(int index) {
  if (index < kFineClasses) return static_cast<std::size_t>(index + 1) * kStep;
  return (2 * kFineLimit) << (index - kFineClasses);
}

// Kept out of line so that the free-list pop above it stays small enough to inline.
[[gnu::noinline]] void* Carve(int index, std::size_t bytes) {
  Lists& lists = t_lists;
  if (index < 0) {
    ++lists.heapRequests;
    return ::operator new(bytes);
  }
  const std::size_t size = BlockSize(index);
  Unused& unused = lists.unused[index];
  if (unused.next != unused.end) {
    void* block = unused.next;
    unused.next += size;
    return block;
  }
  ++lists.heapRequests;
  const std::size_t count = size < kChunk ? kChunk / size : 1;
  auto* chunk = static_cast<unsigned char*>(::operator new(size * count));
  unused.next = chunk + size;
  unused.end = chunk + size * count;
  return chunk;
}

}  // namespace
#endif

void* ObjectStorage::Allocate(std::size_t bytes) {
#ifdef GLOWGATE_STORAGE_PASSTHROUGH
  ++t_lists.heapRequests;
  return ::operator new(bytes);
#else
  const int index = ClassOf(bytes);
  if (index >= 0) {
    FreeBlock*& head = t_lists.heads[index];
    if (FreeBlock* block = head) {
      head = block->next;
      return block;
    }
  }
  return Carve(index, bytes);
#endif
}

void ObjectStorage::Free(void* block, std::size_t bytes) noexcept {
  if (block == nullptr) return;
#ifdef GLOWGATE_STORAGE_PASSTHROUGH
  (void)bytes;
  ::operator delete(block);
#else
  const int index = ClassOf(bytes);
  if (index < 0) {
    ::operator delete(block);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = t_lists.heads[index];
  t_lists.heads[index] = freed;
#endif
}

uint64_t ObjectStorage::heapRequests() { return t_lists.heapRequests; }

bool ObjectStorage::recycles() {
#ifdef GLOWGATE_STORAGE_PASSTHROUGH
  return false;
#else
  return true;
#endif
}

}  // namespace engine
