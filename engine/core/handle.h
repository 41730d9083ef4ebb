#pragma once
// Engine objects carry a generational id; a Handle reads as empty once its object is gone,
// even when the memory has been reused for another object.
#include <cstddef>
#include <cstdint>
#include <new>

#include "engine/core/object_storage.h"

namespace engine {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

namespace detail {

struct ObjectSlot {
  uint32_t generation = 0;
  bool alive = false;
};

// The slot table as IsAlive reads it: read for every handle and pooled record, so it sits in
// the header and is plain constant-initialised data that needs no guard.
struct ObjectSlotTable {
  static inline const ObjectSlot* data = nullptr;
  static inline std::size_t count = 0;
};

}  // namespace detail

// Base of everything a Handle can point at (scene objects and components).
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }
  static bool IsAlive(ObjectId id) {
    using Table = detail::ObjectSlotTable;
    return id.index != 0 && id.index < Table::count && Table::data[id.index].alive &&
           Table::data[id.index].generation == id.generation;
  }

  // Objects and components live in the engine's recycled storage, so a copy instantiated after
  // another was destroyed takes its memory instead of the heap's.
  static void* operator new(std::size_t bytes) { return ObjectStorage::Allocate(bytes); }
  static void operator delete(void* block, std::size_t bytes) noexcept { ObjectStorage::Free(block, bytes); }
  static void* operator new(std::size_t bytes, std::align_val_t al) { return ::operator new(bytes, al); }
  static void operator delete(void* block, std::size_t, std::align_val_t al) noexcept { ::operator delete(block, al); }

 private:
  ObjectId id_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* object) : object_(object), id_(object ? object->id() : ObjectId{}) {}  // NOLINT: implicit by design

  T* Get() const { return object_ != nullptr && Object::IsAlive(id_) ? object_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { *this = Handle(); }

  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }

 private:
  T* object_ = nullptr;
  ObjectId id_{};
};

}  // namespace engine
