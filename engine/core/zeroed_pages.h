#pragma once
// A block of zeroed memory straight from the system, for large pictures drawn off the game's
// thread. Where the system has them it asks for huge pages: a screen then costs one page fault
// instead of five hundred, which on a virtual machine is most of what filling it takes.
#include <cstddef>

namespace engine {

class ZeroedPages {
 public:
  ZeroedPages() = default;
  explicit ZeroedPages(size_t bytes);
  ~ZeroedPages();
  ZeroedPages(ZeroedPages&& other) noexcept;
  ZeroedPages& operator=(ZeroedPages&& other) noexcept;
  ZeroedPages(const ZeroedPages&) = delete;
  ZeroedPages& operator=(const ZeroedPages&) = delete;

  // Null when empty, or when the memory could not be had.
  void* data() const { return data_; }
  size_t size() const { return data_ != nullptr ? size_ : 0; }

 private:
  void Release();

  void* data_ = nullptr;
  size_t size_ = 0;
  size_t mapped_ = 0;  // bytes mapped at data_; none when the memory came from calloc
};

}  // namespace engine
