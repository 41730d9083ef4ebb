#pragma once
// A value between minValue and maxValue shown as a fill bar. The fill element stretches from
// the left edge to the value (its anchorMax.x is the normalised value); a handle, if any, sits
// at the value. While interactable, a press or a drag along the slider sets the value.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/event.h"

namespace engine {

class Slider : public Component, public IPointerDownHandler, public IDragHandler {
 public:
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  bool interactable = true;
  bool wholeNumbers = false;
  Event<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void SetRange(float min, float max);

  float value() const { return value_; }
  // Clamped to the range; listeners hear of a change.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void SetNormalizedValue(float value);

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void Awake() override { UpdateVisuals(); }

 private:
  bool Set(float value);
  void UpdateVisuals();
  void SetFromPointer(Vector2 screenPoint);

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
};

}  // namespace engine
