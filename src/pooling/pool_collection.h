#pragma once
// One first-in-first-out pool. T is pointer-like (a handle, a shared pointer): entries that read
// as empty (a pooled scene object destroyed behind the pool's back) are skipped and not counted.
#include <algorithm>
#include <vector>
#include <utility>

#include "engine/core/log.h"

namespace game {

template <class T>
class PoolCollection {
 public:
  explicit PoolCollection(int size) : _size(size), _unlimited(size == 0) {
    if (!_unlimited) _ring.resize(static_cast<size_t>(size));
  }

  bool IsFull() const {
    if (_unlimited || static_cast<int>(_count) < _size) return false;  // no scan needed
    return static_cast<int>(Count()) >= _size;
  }

  void Push(T obj) {
    if (IsFull()) {
      engine::Log::Error("Can't push object, pool is full");
      return;
    }
    // A ring over a fixed block: cycling objects through a warmed pool never allocates.
    // It grows only while empty entries (destroyed behind our back) still take slots.
    if (_count == _ring.size()) Grow();
    _ring[Slot(_count)] = std::move(obj);
    ++_count;
  }

  // The oldest idle object, or an empty T.
  T Get() {
    while (_count > 0) {
      T obj = std::move(_ring[_head]);
      _ring[_head] = T{};
      if (++_head == _ring.size()) _head = 0;
      --_count;
      if (obj) return obj;
    }
    return T{};
  }

  bool Contains(const T& obj) const {
    if (!obj) return false;
    for (size_t i = 0; i < _count; ++i) {
      if (At(i) == obj) return true;
    }
    return false;
  }

  // No entries at all, destroyed ones included: nothing to take, without a scan.
  bool empty() const { return _count == 0; }
  size_t Count() const {
    size_t n = 0;
    for (size_t i = 0; i < _count; ++i) n += static_cast<bool>(At(i)) ? 1 : 0;
    return n;
  }
  int size() const { return _size; }
  bool unlimited() const { return _unlimited; }
  // Idle objects in queue order, oldest first (tests, tools).
  std::vector<T> Snapshot() const {
    std::vector<T> out;
    out.reserve(_count);
    for (size_t i = 0; i < _count; ++i) out.push_back(At(i));
    return out;
  }

 private:
  // The ring index of the i-th idle entry; a wrap instead of a division, as this runs per object.
  size_t Slot(size_t i) const {
    const size_t at = _head + i;
    return at < _ring.size() ? at : at - _ring.size();
  }
  const T& At(size_t i) const { return _ring[Slot(i)]; }
  void Grow() {
    std::vector<T> bigger(std::max<size_t>(8, _ring.size() * 2));
    for (size_t i = 0; i < _count; ++i) bigger[i] = std::move(_ring[(_head + i) % _ring.size()]);
    _ring = std::move(bigger);
    _head = 0;
  }

  std::vector<T> _ring;
  size_t _head = 0;
  size_t _count = 0;
  int _size;
  bool _unlimited;
};

}  // namespace game
