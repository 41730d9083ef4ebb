#pragma once
// A picture for sprites and interface images. Generated pictures carry their pixels (RGBA,
// row-major, top row first); a named one is looked up by the front end.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Sprite {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgba;  // 0xRRGGBBAA per pixel; empty for named pictures
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
