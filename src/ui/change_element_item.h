#pragma once
// One visual reaction of a button, placed on the object it changes: on the one event it answers
// it switches between the normal values (captured at the first reaction) and the changed ones.
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "src/core/component_ext.h"
#include "src/ui/change_state_event.h"
#include "src/ui/change_state_type.h"

namespace game {

class ChangeElementItem : public ComponentExt {
 public:
  ChangeStateEvent eventToReceive = ChangeStateEvent::ButtonPressed;
  ChangeStateType changeStateType = ChangeStateType::LocalScale;
  engine::Handle<engine::Image> sprTarget;
  engine::Vector3 normalScale{1.0f, 1.0f, 1.0f};
  engine::Handle<engine::Component> ComponentTarget;
  engine::Color normalColor = engine::Color::White();
  engine::Vector3 normalPosition{0.0f, 0.0f, 0.0f};
  bool normalActive = true;
  engine::SpritePtr normalSprite;
  engine::Color stateColor = engine::Color::White();
  float stateColorTint = 1.0f;
  engine::Vector3 statePositionShift{0.0f, 0.0f, 0.0f};
  engine::Vector3 stateScaleMult{0.95f, 0.95f, 1.0f};
  bool stateActive = false;
  engine::SpritePtr stateSprite;
  bool allowInitOnAwake = true;

  void Awake() override;
  void ReceiveEvent(ChangeStateEvent event, bool state);
  void ChangeStateByEvent(bool state);

 private:
  bool _inited = false;
  bool initedOnAwake = false;
};

}  // namespace game
