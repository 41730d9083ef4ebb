#pragma once
// A plain picture of the frame for the browser: the main camera's background; the world's boxes,
// quads and sprites far to near, each as the flat rectangle around its projected corners in its
// colour; then the interface back to front, images as flat rectangles of their colour and labels
// as text. No textures, lines or particles.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/backend/web/flat_world.h"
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
  void Fill(const Rect& screenRect, const Color& color, float sx, float sy, uint8_t* rgba, int width, int height);
  void DrawText(const UiDrawItem& item, float sx, float sy, uint8_t* rgba, int width, int height);

  std::vector<FlatShape> shapes_;
  std::vector<UiDrawItem> items_;
  std::unique_ptr<StbGlyphSource> glyphs_;
  std::unique_ptr<GlyphTextLayout> text_;
  DrawList quads_;
};

}  // namespace engine
