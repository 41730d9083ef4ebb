/*
 * Runs a small state machine over the pointer, once per evaluation. Evaluate reads the input and
 * asks ChangeState for a new state; ChangeState works out which action the transition means, and
 * SetAction remembers it and sends one-time events to the registered behaviours.
 * SendContinuousAction then repeats drag and hold events for as long as that remembered action
 * stands, so a gesture stops only when another action replaces it. Behaviours are keyed by
 * concrete class, one per class, and a blocked one receives no events.
 */
#include "src/player/user_action_listener.h"

#include <cmath>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_name.h"

namespace game {

// The pointer leads into the vector, so it holds only until a behaviour is registered or
// unregistered.
UserActionListener::Registration* UserActionListener::Find(BehaviourType type) {
  const std::type_index key(type);
  for (auto& entry : _registeredBehaviours) {
    if (entry.type == key) return &entry;
  }
  return nullptr;
}

const UserActionListener::Registration* UserActionListener::Find(BehaviourType type) const {
  return const_cast<UserActionListener*>(this)->Find(type);
}

UserActionBehaviour* UserActionListener::GetBehaviour(BehaviourType type) {
  if (Registration* entry = Find(type)) return entry->behaviour.get();
  engine::Log::Error("There is no behaviour of type: " + engine::TypeName(type));
  return nullptr;
}

bool UserActionListener::HasBehaviourRegistered(BehaviourType type) const { return Find(type) != nullptr; }

// A null is ignored, and a second behaviour of the same class is logged and dropped, leaving the
// first in place. Registering does not make a behaviour available: IsAvailable starts false and
// has to be set by InitBehaviour or an unblock call.
void UserActionListener::RegisterBehaviour(std::shared_ptr<UserActionBehaviour> behaviour) {
  if (!behaviour) return;
  // The dynamic type keys the registry; dereference first so typeid sees a plain lvalue.
  const UserActionBehaviour& instance = *behaviour;
  const std::type_info& type = typeid(instance);
  if (Find(type) != nullptr) {
    engine::Log::Error("This behaviour already exists. Behaviour type: " + engine::TypeName(type));
    return;
  }
  _registeredBehaviours.push_back({std::type_index(type), std::move(behaviour)});
}

void UserActionListener::RegisterBehaviours(std::span<const std::shared_ptr<UserActionBehaviour>> behaviours) {
  for (const auto& behaviour : behaviours) RegisterBehaviour(behaviour);
}

void UserActionListener::UnregisterBehaviour(BehaviourType behaviourType) {
  Registration* entry = Find(behaviourType);
  if (entry == nullptr) {
    engine::Log::Error("There is no registered behaviour of type: " + engine::TypeName(behaviourType));
    return;
  }
  // Keep the behaviour alive through its reset even if the registry held the last reference.
  std::shared_ptr<UserActionBehaviour> behaviour = entry->behaviour;
  behaviour->ResetBehaviour();
  // Searched afresh because ResetBehaviour may itself have changed the registry, which would leave
  // the entry found above dangling.
  for (auto it = _registeredBehaviours.begin(); it != _registeredBehaviours.end(); ++it) {
    if (it->type == std::type_index(behaviourType)) {
      _registeredBehaviours.erase(it);
      break;
    }
  }
}

void UserActionListener::UnregisterBehaviours(std::span<const std::type_info* const> behaviourTypes) {
  for (const std::type_info* type : behaviourTypes) UnregisterBehaviour(*type);
}

void UserActionListener::BlockBehaviours(std::span<const std::type_info* const> blockBehaviours) {
  for (const std::type_info* type : blockBehaviours) BlockBehaviour(*type);
}

// A class that is not registered is passed over without a log entry. While blocked, a behaviour
// also misses the end events, so a drag cut short this way gets no OnDraggingEnds.
void UserActionListener::BlockBehaviour(BehaviourType blockBehaviour) {
  if (Registration* entry = Find(blockBehaviour)) entry->behaviour->IsAvailable = false;
}

void UserActionListener::UnblockBehaviours(std::span<const std::type_info* const> unblockBehaviours) {
  for (const std::type_info* type : unblockBehaviours) UnblockBehaviour(*type);
}

void UserActionListener::UnblockBehaviour(BehaviourType unblockBehaviour) {
  if (Registration* entry = Find(unblockBehaviour)) entry->behaviour->IsAvailable = true;
}

void UserActionListener::UnblockAllBehaviours() {
  for (auto& entry : _registeredBehaviours) entry.behaviour->IsAvailable = true;
}

void UserActionListener::Evaluate() {
  // A second finger ends whatever gesture was in progress.
  if (engine::Input::touchCount() > 1) {
    ChangeState(ListenerState::NotPressed);
    return;
  }
  _pointer = engine::Input::mousePosition();
  _pointer.z = 0.0f;

  // Time counts only while the press is undecided. Once it becomes a hold the timer stands still,
  // so OnHolding receives the same duration each frame.
  if (_currentState == ListenerState::MouseDown) timer += engine::Time::deltaTime();

  // NaN also compares unequal to 0, hence the separate test below; without it a bad reading would
  // count as scrolling.
  _scrollDelta = engine::Input::mouseScrollDelta().y;
  if (_scrollDelta != 0.0f && !std::isnan(_scrollDelta)) {
    // A scroll ends a drag or hold as a release would; left running, the drag would go on
    // steering with the button up.
    if (_currentState == ListenerState::Dragging || _currentState == ListenerState::Holding) EndPress();
    // The first scrolling frame only enters the state; events follow from the second.
    if (_currentState == ListenerState::ScrollWheel) SetAction(ActionType::ScrollWheel);
    // Set directly, so no event is sent. A press that was still undecided is dropped here, and its
    // release then gives no click.
    _currentState = ListenerState::ScrollWheel;
  }

  if (engine::Input::GetMouseButtonDown(0)) {
    _mouseDownPosition = _pointer;
    // Switching actions off only stops new presses from starting; a gesture already under way runs
    // on to its end.
    if ((_currentState == ListenerState::ScrollWheel || _currentState == ListenerState::NotPressed) &&
        actionsEnabled) {
      ChangeState(ListenerState::MouseDown);
      timer = 0.0f;
    }
  }

  if (engine::Input::GetMouseButtonUp(0)) {
    EndPress();
  } else if (_currentState == ListenerState::Holding || _currentState == ListenerState::MouseDown) {
    // Measured from the press, not from the previous frame.
    if (glm::length(_pointer - _mouseDownPosition) > CONTROL_MAGNITUDE) ChangeState(ListenerState::Dragging);
    // The state is read again because the line above may have started a drag. With 14 pixels and
    // 0.41 seconds reached in the same frame, the drag wins.
    if (_currentState == ListenerState::MouseDown && timer > HOLD_TIME) ChangeState(ListenerState::Holding);
  }

  // Must run before the last position is updated, or every drag delta would be zero.
  SendContinuousAction();
  _mouseLastPosition = _pointer;
}

// Passing through MouseUp is what turns a short press into a click, since MouseDown straight to
// NotPressed yields no action. The second step sends nothing, because the end event has already
// gone out.
void UserActionListener::EndPress() {
  ChangeState(ListenerState::MouseUp);
  ChangeState(ListenerState::NotPressed);
  timer = 0.0f;
}

void UserActionListener::ChangeState(ListenerState state) {
  using S = ListenerState;
  const S current = _currentState;
  // Leaving the scroll state counts as starting from NotPressed, so a press right after scrolling
  // still sends OnMouseDown. The state is changed before the call, which limits the recursion to
  // one level.
  if (current == S::ScrollWheel && state != S::ScrollWheel) {
    _currentState = S::NotPressed;
    ChangeState(state);
    return;
  }
  ActionType action = ActionType::None;
  switch (current) {
    case S::NotPressed:
      if (state == S::MouseDown) action = ActionType::MouseDown;
      break;
    case S::MouseDown:
      if (state == S::Dragging) action = ActionType::Dragging;
      else if (state == S::Holding) action = ActionType::Holding;
      else if (state == S::MouseUp) action = ActionType::Click;
      break;
    case S::ScrollWheel:
      action = ActionType::ScrollWheel;
      break;
    case S::Holding:
      // Either way of ending a hold sends the end event, but a hold that turns into a drag goes on
      // without OnHoldingEnds.
      if (state == S::NotPressed || state == S::MouseUp) action = ActionType::HoldingEnds;
      else if (state == S::Dragging) action = ActionType::Dragging;
      break;
    case S::Dragging:
      if (state == S::NotPressed || state == S::MouseUp) action = ActionType::DragEnds;
      break;
    case S::MouseUp:
      break;
  }
  // Handlers run before the new state is stored, so currentState() still gives them the old one.
  if (action != ActionType::None) SetAction(action);
  _currentState = state;
}

void UserActionListener::SetAction(ActionType action) {
  _currentAction = action;
  // Walked by index with the size read each time, since a handler may register or unregister
  // behaviours and so invalidate iterators.
  for (size_t i = 0; i < _registeredBehaviours.size(); ++i) {
    // Held for the call, so a handler that unregisters its own class does not free it mid-call.
    const std::shared_ptr<UserActionBehaviour> held = _registeredBehaviours[i].behaviour;
    UserActionBehaviour& b = *held;
    if (!b.IsAvailable) continue;
    switch (action) {
      case ActionType::Click:
        b.OnMouseUp();
        b.OnClick();
        break;
      case ActionType::DragEnds:
        b.OnMouseUp();
        b.OnDraggingEnds();
        break;
      case ActionType::HoldingEnds:
        b.OnMouseUp();
        b.OnHoldingEnds();
        break;
      case ActionType::MouseDown:
        b.OnMouseDown();
        break;
      case ActionType::ScrollWheel:
        b.OnScrollWheel(_scrollDelta);
        break;
      case ActionType::None:
      case ActionType::Dragging:
      case ActionType::Holding:
        break;  // delivered every frame by SendContinuousAction
    }
  }
}

void UserActionListener::SendContinuousAction() {
  for (size_t i = 0; i < _registeredBehaviours.size(); ++i) {
    // Held for the call, so a handler that unregisters its own class does not free it mid-call.
    const std::shared_ptr<UserActionBehaviour> held = _registeredBehaviours[i].behaviour;
    UserActionBehaviour& b = *held;
    if (!b.IsAvailable) continue;
    if (_currentAction == ActionType::Holding) {
      b.OnHolding(timer);
    } else if (_currentAction == ActionType::Dragging) {
      // Only the latest frame's movement is sent, even on the first drag frame: a pointer at 0, 8
      // and then 15 pixels from the press starts the drag with 7.
      const engine::Vector3 delta = _pointer - _mouseLastPosition;
      if (b.IsAvailable) b.OnDragging(delta);
    }
    b.OnUpdate();
  }
}

}  // namespace game
