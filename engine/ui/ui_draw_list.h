#pragma once
// What the front end draws for the interface, back to front: every active, enabled image and
// text label of the active canvases with its screen rectangle and the clip rectangle of the
// scroll areas above it. Rebuilt each frame after the loop's Step; holds raw pointers that are
// valid until the scene changes again.
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

class Image;
class TextLabel;

struct UiDrawItem {
  const Image* image = nullptr;      // exactly one of image and label is set
  const TextLabel* label = nullptr;
  Rect rect;                         // screen pixels, origin bottom-left
  Vector2 scale{1.0f, 1.0f};         // reference units to pixels (font size × scale.y = pixels)
  bool clipped = false;
  Rect clip;                         // draw only inside this when clipped
};

void BuildUiDrawList(std::vector<UiDrawItem>& out);

}  // namespace engine
