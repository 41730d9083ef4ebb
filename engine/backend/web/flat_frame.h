#pragma once
// A plain picture of the frame for the browser: the main camera's background, then every
// interface image as a flat rectangle of its colour. No sprites, text or world objects.
#include <cstdint>
#include <vector>

#include "engine/ui/ui_draw_list.h"

namespace engine {

class FlatFrame {
 public:
  // Fills `rgba` (width × height × 4 bytes, top row first) for the game's screen scaled to it.
  void Draw(uint8_t* rgba, int width, int height);

 private:
  std::vector<UiDrawItem> items_;
};

}  // namespace engine
