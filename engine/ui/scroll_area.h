#pragma once
// A clipping viewport over a taller content rectangle, scrolled vertically by dragging and by
// the wheel. Put it on the viewport element (with a raycast image, so the empty parts of the
// list catch the pointer) and point `content` at a child anchored and pivoted at the top.
// The content's anchored y is the scroll offset: 0 shows the top, larger values scroll down.
// Children are hit (and should be drawn) only inside the viewport.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/event.h"

namespace engine {

class ScrollArea : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler,
                   public IScrollHandler {
 public:
  Handle<RectTransform> content;
  bool vertical = true;
  // Reference units per wheel step.
  float scrollSensitivity = 60.0f;
  // 1 at the top, 0 at the bottom (a content no taller than the viewport reads 1).
  Event<float> onValueChanged;

  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  // Scroll offset in reference units and its largest value.
  float offset() const;
  float maxOffset() const;
  // Moves the content by `delta` reference units (positive: towards the bottom), clamped.
  void ScrollBy(float delta);
  bool isDragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

 private:
  void SetOffset(float offset);
  float pixelsPerUnit() const;
  bool dragging_ = false;
};

}  // namespace engine
