#pragma once
// An object that can give itself back to its pool.
namespace game {

class IPooledObject {
 public:
  virtual ~IPooledObject() = default;
  virtual void Destroy() = 0;
};

}  // namespace game
