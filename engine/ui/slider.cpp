/*
 * Every change of value goes through Set, which clamps, rounds, stores and redraws before SetValue
 * notifies. A pointer position becomes a fraction of the slider's width and then takes the same
 * path, so it obeys the range and wholeNumbers as well.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"

namespace engine {

void Slider::SetRange(float min, float max) {
  min_ = min;
  // std::clamp needs min <= max, so a reversed range collapses to min.
  max_ = std::max(min, max);
  SetValue(value_);
}

bool Slider::Set(float value) {
  float v = std::clamp(value, min_, max_);
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value_;
  value_ = v;
  // Redraws even when the value stays, since a new range moves the fill: 5 goes from 0.5 in 0..10
  // to 0.25 in 0..20.
  UpdateVisuals();
  return changed;
}

void Slider::SetValue(float value) {
  if (Set(value)) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) { Set(value); }

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetNormalizedValue(float value) { SetValue(math::LerpUnclamped(min_, max_, math::Clamp01(value))); }

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    fill->anchorMin = {0.0f, fill->anchorMin.y};
    fill->anchorMax = {n, fill->anchorMax.y};
  }
  if (RectTransform* handle = handleRect.Get()) {
    handle->anchorMin = {n, handle->anchorMin.y};
    handle->anchorMax = {n, handle->anchorMax.y};
  }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
  if (!interactable) return;
  Rect r = RectTransform::PlacementOf(&gameObject()).rect;
  if (r.width <= 0.0f) return;
  // A press at x 150 on a slider starting at 100 and 200 wide gives 0.25.
  SetNormalizedValue((screenPoint.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& data) { SetFromPointer(data.position); }
void Slider::OnDrag(PointerEventData& data) { SetFromPointer(data.position); }

}  // namespace engine
