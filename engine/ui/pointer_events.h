#pragma once
// What the event system tells interface components about the primary pointer. A component
// receives a notice when it implements the handler and sits on the hit object or on the
// nearest ancestor that has such a handler.
#include "engine/core/math.h"

namespace engine {

class SceneObject;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
  PointerButton button = PointerButton::Left;
  Vector2 position{0.0f, 0.0f};       // screen pixels, origin bottom-left
  Vector2 pressPosition{0.0f, 0.0f};  // where the current press went down
  Vector2 delta{0.0f, 0.0f};          // pointer movement since the previous frame
  Vector2 scrollDelta{0.0f, 0.0f};
  bool dragging = false;
  // The object under the pointer (the hit graphic's object), or nullptr.
  SceneObject* pointerCurrentRaycast = nullptr;
  // The object that received the press, while a press is in progress.
  SceneObject* pointerPress = nullptr;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
// Release over the same object that took the press, without a drag in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace engine
