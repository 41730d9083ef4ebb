/*
 * Applies one configured visual change when the matching event arrives and undoes it when the same
 * event comes with false. ReceiveEvent filters the event and records the starting look once, then
 * ChangeStateByEvent picks the property to switch.
 */
#include "src/ui/change_element_item.h"

#include "engine/core/scene_object.h"
#include "src/visuals/color_controller.h"

namespace game {

void ChangeElementItem::Awake() {
  // With allowInitOnAwake off, sprTarget keeps the image assigned from outside; otherwise the
  // object's own image replaces it.
  if (!allowInitOnAwake || initedOnAwake) return;
  sprTarget = gameObject().GetComponent<engine::Image>();
  initedOnAwake = true;
}

void ChangeElementItem::ReceiveEvent(ChangeStateEvent event, bool state) {
  if (event != eventToReceive) return;
  // Must happen before the first change, or the changed look would be stored as normal. Colour and
  // active flags are not captured; they keep their configured values.
  if (!_inited) {
    if (engine::Image* image = sprTarget.Get()) normalSprite = image->sprite();
    normalScale = cachedTransform()->localScale();
    normalPosition = cachedTransform()->localPosition();
    _inited = true;
  }
  ChangeStateByEvent(state);
}

void ChangeElementItem::ChangeStateByEvent(bool state) {
  engine::Image* image = sprTarget.Get();
  switch (changeStateType) {
    case ChangeStateType::Color:
      if (image != nullptr) image->SetColor(state ? stateColor : normalColor);
      break;
    case ChangeStateType::ColorTint:
      if (image != nullptr) image->SetColor(state ? ColorController::ApplyColorTint(normalColor, stateColorTint) : normalColor);
      break;
    case ChangeStateType::LocalPosition:
      cachedTransform()->SetLocalPosition(state ? normalPosition + statePositionShift : normalPosition);
      break;
    case ChangeStateType::LocalScale:
      // Computed from the stored scale, so repeated true events do not compound: 1.0 with 0.95
      // stays 0.95.
      cachedTransform()->SetLocalScale(state ? normalScale * stateScaleMult : normalScale);
      break;
    case ChangeStateType::Image:
      if (image != nullptr) image->SetSprite(state ? stateSprite : normalSprite);
      break;
    case ChangeStateType::OnOff:
      gameObject().SetActive(state ? stateActive : normalActive);
      break;
    case ChangeStateType::ComponentOnOff:
      if (engine::Component* target = ComponentTarget.Get()) target->SetEnabled(state ? stateActive : normalActive);
      break;
  }
}

}  // namespace game
