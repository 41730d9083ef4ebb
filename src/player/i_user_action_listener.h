#pragma once
// What the game flow and the player's controls see of the touch listener. Behaviours are keyed
// by their concrete class: at most one behaviour per class.
#include <memory>
#include <span>
#include <typeinfo>

#include "src/player/user_action_behaviour.h"

namespace game {

using BehaviourType = const std::type_info&;

class IUserActionListener {
 public:
  virtual ~IUserActionListener() = default;

  // The behaviour registered under `type`, or nullptr (with an error in the log).
  virtual UserActionBehaviour* GetBehaviour(BehaviourType type) = 0;
  virtual bool HasBehaviourRegistered(BehaviourType type) const = 0;
  virtual void RegisterBehaviour(std::shared_ptr<UserActionBehaviour> behaviour) = 0;
  virtual void RegisterBehaviours(std::span<const std::shared_ptr<UserActionBehaviour>> behaviours) = 0;
  virtual void UnregisterBehaviour(BehaviourType behaviourType) = 0;
  virtual void UnregisterBehaviours(std::span<const std::type_info* const> behaviourTypes) = 0;
  virtual void BlockBehaviours(std::span<const std::type_info* const> blockBehaviours) = 0;
  virtual void BlockBehaviour(BehaviourType blockBehaviour) = 0;
  virtual void UnblockBehaviours(std::span<const std::type_info* const> unblockBehaviours) = 0;
  virtual void UnblockBehaviour(BehaviourType unblockBehaviour) = 0;
  virtual void UnblockAllBehaviours() = 0;
  virtual void SetUserActionsEnabled(bool enable) = 0;

  template <class T>
  T* GetBehaviour() {
    return static_cast<T*>(GetBehaviour(typeid(T)));
  }
  template <class T>
  bool HasBehaviourRegistered() const {
    return HasBehaviourRegistered(typeid(T));
  }
  template <class T>
  void UnregisterBehaviour() {
    UnregisterBehaviour(typeid(T));
  }
  template <class T>
  void BlockBehaviour() {
    BlockBehaviour(typeid(T));
  }
  template <class T>
  void UnblockBehaviour() {
    UnblockBehaviour(typeid(T));
  }
};

}  // namespace game
