#pragma once
// Text as glyph quads: a label's string, size, style, wrapping and alignment become textured
// quads into a glyph atlas, appended to a frame's draw list, so that no backend ever sees a string.
// Line breaking, alignment and the atlas are shared; a `GlyphSource` (SDL_ttf on the desktop,
// stb_truetype in the browser) only measures and rasterises single glyphs.
#include <cstdint>
#include <string_view>

#include "engine/render/draw_list.h"

namespace engine {

enum class TextColumn : uint8_t { kLeft, kCentre, kRight };
enum class TextRow : uint8_t { kTop, kMiddle, kBottom };

struct TextRequest {
  std::string_view text;  // UTF-8
  int pixels = 16;        // font size in output pixels
  bool bold = false;
  bool wrap = false;      // break lines at spaces to stay within the box's width
  TextColumn column = TextColumn::kCentre;
  TextRow row = TextRow::kMiddle;
  ClipRect box;           // output pixels the text is laid out in
  DrawColor color;
  BlendMode blend = BlendMode::kBlend;
  ClipRect clip;          // what the glyphs are clipped to
};

class TextLayout {
 public:
  virtual ~TextLayout() = default;
  // False when no font could be loaded: labels are then not drawn.
  virtual bool ready() const = 0;
  // Before each frame's first Append. Between two calls every quad appended samples the same
  // atlas (when it grows, quads already appended are moved with it); only here is it emptied
  // once it is full, which a frame's quads could not follow.
  virtual void BeginFrame() {}
  // Appends the request's glyph quads to `into`, textured with `atlasTexture`: the id under
  // which the caller's texture table shows atlas().
  virtual void Append(const TextRequest& request, TextureId atlasTexture, DrawList& into) = 0;

  // The glyph atlas the quads sample: white, coverage in alpha, 0xRRGGBBAA per pixel like
  // sprites, top row first. `version` changes whenever the pixels do, so that a backend that
  // uploads it knows when to upload again.
  struct Atlas {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    uint64_t version = 0;
  };
  virtual Atlas atlas() const = 0;
};

}  // namespace engine
