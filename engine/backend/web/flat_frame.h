#pragma once
// A plain picture of the frame for the browser: the main camera's background, then the
// interface back to front, images as flat rectangles of their colour and labels as text. No
// sprites and no world objects.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/glyph_text_layout.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class StbGlyphSource;

class FlatFrame {
 public:
  // The fonts' files; without them labels are not drawn.
  FlatFrame(const char* regularFont, const char* boldFont);
  ~FlatFrame();

  // Fills `rgba` (width × height × 4 bytes, top row first) for the game's screen scaled to it.
  void Draw(uint8_t* rgba, int width, int height);

 private:
  void DrawText(const UiDrawItem& item, float sx, float sy, uint8_t* rgba, int width, int height);

  std::vector<UiDrawItem> items_;
  std::unique_ptr<StbGlyphSource> glyphs_;
  std::unique_ptr<GlyphTextLayout> text_;
  DrawList quads_;
};

}  // namespace engine
