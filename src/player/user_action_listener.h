#pragma once
// Turns the raw pointer into gestures (press, click, drag, hold, release, scroll) and hands them
// to the registered input behaviours. It evaluates in LateUpdate, so the behaviours act on a
// frame in which everything else has already moved.
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/math.h"
#include "src/core/component_ext.h"
#include "src/player/i_user_action_listener.h"

namespace game {

enum class ListenerState : int32_t {
  NotPressed = 0,
  MouseDown = 1,
  MouseUp = 2,  // transient: always left within the same evaluation
  ScrollWheel = 3,
  Holding = 4,
  Dragging = 5,
};

enum class ActionType : int32_t {
  None = 0,
  Click = 1,
  Dragging = 2,
  DragEnds = 3,
  Holding = 4,
  HoldingEnds = 5,
  MouseDown = 6,
  ScrollWheel = 7,
};

class UserActionListener : public ComponentExt, public IUserActionListener {
 public:
  // Screen pixels a press may wander (strictly more starts a drag), and seconds it may last
  // (strictly more starts a hold).
  static constexpr float CONTROL_MAGNITUDE = 13.0f;
  static constexpr float HOLD_TIME = 0.4f;

  using IUserActionListener::BlockBehaviour;
  using IUserActionListener::GetBehaviour;
  using IUserActionListener::HasBehaviourRegistered;
  using IUserActionListener::UnblockBehaviour;
  using IUserActionListener::UnregisterBehaviour;

  UserActionBehaviour* GetBehaviour(BehaviourType type) override;
  bool HasBehaviourRegistered(BehaviourType type) const override;
  void RegisterBehaviour(std::shared_ptr<UserActionBehaviour> behaviour) override;
  void RegisterBehaviours(std::span<const std::shared_ptr<UserActionBehaviour>> behaviours) override;
  void UnregisterBehaviour(BehaviourType behaviourType) override;
  void UnregisterBehaviours(std::span<const std::type_info* const> behaviourTypes) override;
  void BlockBehaviours(std::span<const std::type_info* const> blockBehaviours) override;
  void BlockBehaviour(BehaviourType blockBehaviour) override;
  void UnblockBehaviours(std::span<const std::type_info* const> unblockBehaviours) override;
  void UnblockBehaviour(BehaviourType unblockBehaviour) override;
  void UnblockAllBehaviours() override;
  void SetUserActionsEnabled(bool enable) override { actionsEnabled = enable; }

  void LateUpdate() override { Evaluate(); }
  // One evaluation of the pointer; the loop runs it once per frame through LateUpdate.
  void Evaluate();

  ListenerState currentState() const { return _currentState; }

  float timer = 0.0f;
  bool actionsEnabled = true;

 private:
  struct Registration {
    std::type_index type;
    std::shared_ptr<UserActionBehaviour> behaviour;
  };

  void ChangeState(ListenerState state);
  // The release: ends the gesture in progress and resets the press timer.
  void EndPress();
  void SetAction(ActionType action);
  void SendContinuousAction();
  Registration* Find(BehaviourType type);
  const Registration* Find(BehaviourType type) const;

  engine::Vector3 _mouseDownPosition{0.0f, 0.0f, 0.0f};
  engine::Vector3 _mouseLastPosition{0.0f, 0.0f, 0.0f};
  ListenerState _currentState = ListenerState::NotPressed;
  ActionType _currentAction = ActionType::None;
  // Registration order; a handful of entries at most.
  std::vector<Registration> _registeredBehaviours;
  engine::Vector3 _pointer{0.0f, 0.0f, 0.0f};
  float _scrollDelta = 0.0f;
};

}  // namespace game
