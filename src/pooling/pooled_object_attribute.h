#pragma once
// Marks a class as poolable and gives its pool's capacity (0: unlimited). Declared for a class
// through ClassAttributes (class_attributes.h).
namespace game {

struct PooledObjectAttribute {
  constexpr explicit PooledObjectAttribute(int poolSize) : PoolSize(poolSize) {}
  int PoolSize;
};

}  // namespace game
