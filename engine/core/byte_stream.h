#pragma once
// Plain values packed one after another into bytes, and read back. Values are copied as they
// lie in memory, so writer and reader must be the same build; lengths go before texts and
// arrays. A reader refuses to read past its end rather than reading half a value.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class ByteWriter {
 public:
  explicit ByteWriter(std::vector<unsigned char>& out) : out_(out) {}
  template <typename T>
  void Put(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    Bytes(&value, sizeof value);
  }
  void Text(const std::string& text) {
    Put<uint64_t>(text.size());
    Bytes(text.data(), text.size());
  }
  template <typename T>
  void Array(const std::vector<T>& values) {
    static_assert(std::is_trivially_copyable_v<T>);
    Put<uint64_t>(values.size());
    Bytes(values.data(), values.size() * sizeof(T));
  }
  void Bytes(const void* from, size_t size) {
    if (size == 0) return;
    const size_t at = out_.size();
    out_.resize(at + size);
    std::memcpy(out_.data() + at, from, size);
  }

 private:
  std::vector<unsigned char>& out_;
};

class ByteReader {
 public:
  ByteReader(const unsigned char* bytes, size_t size) : at_(bytes), end_(bytes + size) {}
  template <typename T>
  bool Get(T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return Bytes(&value, sizeof value);
  }
  bool Text(std::string& text) {
    uint64_t size = 0;
    if (!Get(size) || size > Left()) return false;
    text.assign(reinterpret_cast<const char*>(at_), static_cast<size_t>(size));
    at_ += size;
    return true;
  }
  template <typename T>
  bool Array(std::vector<T>& values) {
    static_assert(std::is_trivially_copyable_v<T>);
    uint64_t count = 0;
    if (!Get(count) || count > Left() / sizeof(T)) return false;
    values.resize(static_cast<size_t>(count));
    return Bytes(values.data(), values.size() * sizeof(T));
  }
  bool Bytes(void* to, size_t size) {
    if (size > Left()) return false;
    if (size > 0) std::memcpy(to, at_, size);
    at_ += size;
    return true;
  }
  bool AtEnd() const { return at_ == end_; }
  size_t Left() const { return static_cast<size_t>(end_ - at_); }
  // Where reading goes on.
  const unsigned char* here() const { return at_; }

 private:
  const unsigned char* at_;
  const unsigned char* end_;
};

}  // namespace engine
