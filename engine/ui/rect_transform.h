#pragma once
// Placement of an interface element inside its parent's rectangle. Anchors are fractions of
// the parent rectangle; the pivot is a fraction of the element's own rectangle; offsets and
// sizes are in canvas reference units. The anchored position is the transform's local x/y, so
// tweens and press reactions that move the local position move the element. Local scale
// scales the element about its pivot (and its children with it); rotation is not applied.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100.0f, 100.0f};

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);

  // Anchors at the parent's corners, no offsets: fills the parent.
  void Stretch();

  // The element's rectangle on screen, in pixels.
  Rect screenRect() const;
  // Reference units to pixels for this element's children (canvas scale times local scales).
  Vector2 contentScale() const;
  // The nearest canvas at or above this element; nullptr when there is none.
  Canvas* canvas() const;

  // Screen rectangle and child scale of any object: a canvas gives the screen, an element
  // its own rectangle, a plain object passes its parent's through.
  struct Placement {
    Rect rect;
    Vector2 scale{1.0f, 1.0f};
  };
  static Placement PlacementOf(const SceneObject* object);
  // The whole screen, at the canvas's scale.
  static Placement PlacementOf(const Canvas& canvas);
  // This element inside a parent placed at `parent`: a walk down a tree places each element
  // once instead of climbing to the canvas for every one.
  Placement PlacedIn(const Placement& parent) const;

 private:
  Placement Compute() const { return PlacementOf(&gameObject()); }
};

}  // namespace engine
