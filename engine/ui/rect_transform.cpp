/*
 * Turns anchors, pivot, size and local scale into screen pixels. PlacementOf climbs the parents
 * until it meets a canvas or runs out of them, and PlacedIn then lays out one element after
 * another on the way back down. Nothing is cached, so each screenRect or contentScale query
 * repeats the climb and sees the current values.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/input.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {

Vector2 RectTransform::anchoredPosition() const {
  const Vector3& p = transform().localPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  Vector3 p = transform().localPosition();
  // Keeps z, which the anchored position does not cover.
  transform().SetLocalPosition({position.x, position.y, p.z});
}

void RectTransform::Stretch() {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  sizeDelta = {0.0f, 0.0f};
  SetAnchoredPosition({0.0f, 0.0f});
}

RectTransform::Placement RectTransform::PlacementOf(const Canvas& canvas) {
  float s = canvas.scaleFactor();
  return {canvas.pixelRect(), {s, s}};
}

RectTransform::Placement RectTransform::PlacementOf(const SceneObject* object) {
  if (object == nullptr) {
    return {{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, {1.0f, 1.0f}};
  }
  // A canvas ends the climb before its own RectTransform or parents are looked at.
  if (const Canvas* c = object->GetComponent<Canvas>()) return PlacementOf(*c);
  Transform* parent = object->transform().parent();
  const Placement outer = PlacementOf(parent != nullptr ? &parent->gameObject() : nullptr);
  if (const RectTransform* rt = object->GetComponent<RectTransform>()) return rt->PlacedIn(outer);
  return outer;
}

RectTransform::Placement RectTransform::PlacedIn(const Placement& parent) const {
  const Rect& p = parent.rect;
  Vector2 s = parent.scale;
  Vector3 ls = transform().localScale();
  Vector2 pos = anchoredPosition();

  float ax0 = p.x + anchorMin.x * p.width, ax1 = p.x + anchorMax.x * p.width;
  float ay0 = p.y + anchorMin.y * p.height, ay1 = p.y + anchorMax.y * p.height;
  // The anchor span is already in pixels, so only sizeDelta takes the parent's scale. With a
  // parent 800 wide, anchors 0 and 1, sizeDelta.x -40 and scale 2, w is 800 - 80 = 720.
  float w = ((ax1 - ax0) + sizeDelta.x * s.x) * ls.x;
  float h = ((ay1 - ay0) + sizeDelta.y * s.y) * ls.y;
  // With both anchors at 400, pos.x 10 and scale 2, the pivot lands at 420; a width of 200 and
  // pivot 0.5 then put the left edge at 320.
  float pivotX = math::LerpUnclamped(ax0, ax1, pivot.x) + pos.x * s.x;
  float pivotY = math::LerpUnclamped(ay0, ay1, pivot.y) + pos.y * s.y;
  Placement out;
  out.rect = {pivotX - pivot.x * w, pivotY - pivot.y * h, w, h};
  out.scale = {s.x * ls.x, s.y * ls.y};
  return out;
}

Rect RectTransform::screenRect() const { return Compute().rect; }
Vector2 RectTransform::contentScale() const { return Compute().scale; }

Canvas* RectTransform::canvas() const {
  for (Transform* t = &transform(); t != nullptr; t = t->parent()) {
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) return c;
  }
  return nullptr;
}

}  // namespace engine
