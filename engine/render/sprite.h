#pragma once
// A picture for sprites and interface images. Generated pictures carry their pixels (RGBA,
// row-major, top row first), possibly made on first use; a named one is looked up by the front
// end.
#include <memory>
#include <string>

#include "engine/render/sprite_pixels.h"

namespace engine {

struct Sprite {
  std::string name;
  int width = 0;
  int height = 0;
  SpritePixels rgba;  // 0xRRGGBBAA per pixel; empty for named pictures
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
