/*
 * Dragging, the wheel and the setters all end in SetOffset, which clamps, moves the content and
 * then notifies. The offset is not stored but read back from the content's position, so moving the
 * content elsewhere scrolls it too. Screen pixels are divided by pixelsPerUnit to become reference
 * units.
 */
#include "engine/ui/scroll_area.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace engine {

float ScrollArea::pixelsPerUnit() const {
  float s = RectTransform::PlacementOf(&gameObject()).scale.y;
  // The fallback keeps the divisions by this value finite when a scale is zero.
  return s > 0.0f ? s : 1.0f;
}

float ScrollArea::offset() const { return content ? content->anchoredPosition().y : 0.0f; }

float ScrollArea::maxOffset() const {
  RectTransform* c = content.Get();
  if (c == nullptr) return 0.0f;
  float viewport = RectTransform::PlacementOf(&gameObject()).rect.height;
  // Content of 1000 pixels in a viewport of 400 at 2 pixels per unit can scroll 300 units.
  return std::max(0.0f, (c->screenRect().height - viewport) / pixelsPerUnit());
}

float ScrollArea::verticalNormalizedPosition() const {
  float max = maxOffset();
  return max > 0.0f ? 1.0f - std::clamp(offset() / max, 0.0f, 1.0f) : 1.0f;
}

void ScrollArea::SetVerticalNormalizedPosition(float value) { SetOffset((1.0f - math::Clamp01(value)) * maxOffset()); }

void ScrollArea::ScrollBy(float delta) { SetOffset(offset() + delta); }

void ScrollArea::SetOffset(float value) {
  RectTransform* c = content.Get();
  if (c == nullptr || !vertical) return;
  float clamped = std::clamp(value, 0.0f, maxOffset());
  Vector2 p = c->anchoredPosition();
  // Pushing on against either end notifies nobody.
  if (p.y == clamped) return;
  c->SetAnchoredPosition({p.x, clamped});
  onValueChanged.Invoke(verticalNormalizedPosition());
}

void ScrollArea::OnBeginDrag(PointerEventData&) { dragging_ = true; }

void ScrollArea::OnDrag(PointerEventData& data) {
  // Dragging up pulls the lower part of the content into view.
  ScrollBy(data.delta.y / pixelsPerUnit());
}

void ScrollArea::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollArea::OnScroll(PointerEventData& data) { ScrollBy(-data.scrollDelta.y * scrollSensitivity); }

}  // namespace engine
