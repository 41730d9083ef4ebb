/*
 * Gets zeroed memory by mapping it on Linux, aligned for huge pages, and from calloc elsewhere or
 * when mapping fails. The mapped size records which way was used, so release and moves must keep
 * it together with the pointer.
 */
#include "engine/core/zeroed_pages.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {
namespace {
#if defined(__linux__)
constexpr size_t kHugePage = size_t{2} << 20;
#endif
}  // namespace

ZeroedPages::ZeroedPages(size_t bytes) : size_(bytes) {
  if (bytes == 0) return;
#if defined(__linux__)
  // Whole huge pages, at a huge page's boundary: map one more and give back the ends.
  const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  // For 3 MB, rounded is 4 MB and 6 MB are mapped. If that starts at 5 MB, the block is placed at
  // 6 MB, and 1 MB is given back at each end.
  void* block = mmap(nullptr, rounded + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block != MAP_FAILED) {
    const auto start = reinterpret_cast<uintptr_t>(block);
    const uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start) munmap(block, aligned - start);
    const uintptr_t end = start + rounded + kHugePage, alignedEnd = aligned + rounded;
    if (end > alignedEnd) munmap(reinterpret_cast<void*>(alignedEnd), end - alignedEnd);
    data_ = reinterpret_cast<void*>(aligned);
    mapped_ = rounded;
    // Only advice: without huge pages the memory is the same, in small pages.
    madvise(data_, rounded, MADV_HUGEPAGE);
    return;
  }
#endif
  data_ = std::calloc(bytes, 1);
}

ZeroedPages::~ZeroedPages() { Release(); }

ZeroedPages::ZeroedPages(ZeroedPages&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

ZeroedPages& ZeroedPages::operator=(ZeroedPages&& other) noexcept {
  if (this != &other) {
    // The old block is freed before its pointer is overwritten.
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, 0);
  }
  return *this;
}

void ZeroedPages::Release() {
#if defined(__linux__)
  // Each block must go back the way it came; munmap needs the rounded length, not size_.
  if (mapped_ > 0) munmap(data_, mapped_);
  else std::free(data_);
#else
  std::free(data_);
#endif
  data_ = nullptr;
  size_ = mapped_ = 0;
}

}  // namespace engine
