#pragma once
// An object that can give itself back to its pool. Inside an implementing class the member hides
// the engine's free function: write engine::Destroy(...) when the engine's is meant.
namespace game {

class IPooledObject {
 public:
  virtual ~IPooledObject() = default;
  virtual void Destroy() = 0;
};

}  // namespace game
