#pragma once
// One first-in-first-out pool. T is pointer-like (a handle, a shared pointer): entries that read
// as empty (a pooled scene object destroyed behind the pool's back) are skipped and not counted.
#include <algorithm>
#include <deque>
#include <utility>

#include "engine/core/log.h"

namespace game {

template <class T>
class PoolCollection {
 public:
  explicit PoolCollection(int size) : _size(size), _unlimited(size == 0) {}

  bool IsFull() const { return !_unlimited && static_cast<int>(Count()) >= _size; }

  void Push(T obj) {
    if (IsFull()) {
      engine::Log::Error("Can't push object, pool is full");
      return;
    }
    _objects.push_back(std::move(obj));
  }

  // The oldest idle object, or an empty T.
  T Get() {
    while (!_objects.empty()) {
      T obj = std::move(_objects.front());
      _objects.pop_front();
      if (obj) return obj;
    }
    return T{};
  }

  bool Contains(const T& obj) const {
    if (!obj) return false;
    return std::find(_objects.begin(), _objects.end(), obj) != _objects.end();
  }

  size_t Count() const {
    return static_cast<size_t>(std::count_if(_objects.begin(), _objects.end(), [](const T& o) { return static_cast<bool>(o); }));
  }
  int size() const { return _size; }
  bool unlimited() const { return _unlimited; }
  // Idle objects in queue order (tests, tools).
  const std::deque<T>& objects() const { return _objects; }

 private:
  std::deque<T> _objects;
  int _size;
  bool _unlimited;
};

}  // namespace game
