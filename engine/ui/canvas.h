#pragma once
// The root of an interface tree. Layout is authored at a reference resolution; the canvas
// scales it to the window's pixels (engine::Screen), matching width, height or a blend.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas : public Component {
 public:
  ~Canvas() override;

  Vector2 referenceResolution{1080.0f, 1920.0f};
  // 0 matches the width, 1 the height; in between blends logarithmically.
  float matchWidthOrHeight = 0.0f;
  // Higher draws later (on top) and is hit first; equal orders follow hierarchy order.
  int sortOrder = 0;

  // Reference units to screen pixels.
  float scaleFactor() const;
  // The whole screen.
  Rect pixelRect() const;

  // Active root canvases of the loaded scenes, back to front: by sort order, then hierarchy
  // order. A canvas inside another canvas belongs to its parent's tree.
  static void CollectInDrawOrder(std::vector<Canvas*>& out);

  void OnEnable() override;
  void OnDisable() override;

 private:
  // The last scale and what it was worked out from: every raycast asks for it.
  struct Scale {
    float width = -1.0f, height = -1.0f;
    Vector2 reference;
    float match = 0.0f;
    float factor = 1.0f;
  };
  mutable Scale scale_;
};

}  // namespace engine
