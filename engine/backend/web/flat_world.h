#pragma once
// The world seen by the main camera as flat shapes: every visible box, quad and sprite as the
// rectangle around its projected corners, in its colour, far to near. Kept apart from the frame
// description's headers, whose blend modes share a name with the materials'.
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

struct FlatShape {
  float depth = 0.0f;
  Rect rect;  // screen pixels, origin bottom-left
  Color color;
};

void CollectFlatWorld(std::vector<FlatShape>& shapes);

}  // namespace engine
