#pragma once
// Screenshots, taken on the game's thread: our rasteriser's pixels written as a PNG. The window
// writes the frame it has just drawn; without a window, a Screenshot draws the scene the way the
// window does without a GPU and writes that.
#include <memory>
#include <string>

#include "engine/frame/scene_capture.h"
#include "engine/render/draw_list.h"
#include "engine/render/glyph_text_layout.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/rasteriser.h"

namespace engine {

class SdlGlyphSource;

// Writes `pixels` to `path` as a PNG, atomically: on failure nothing is left at `path` but an
// older file. False with why in `error`.
bool WriteScreenshot(const PixelBuffer& pixels, const std::string& path, std::string* error);

class Screenshot {
 public:
  // Screenshots of width x height pixels; the fonts are opened at the first and kept for the next.
  Screenshot(int width, int height);
  ~Screenshot();
  Screenshot(const Screenshot&) = delete;
  Screenshot& operator=(const Screenshot&) = delete;

  // Draws the scene, the interface and our own ad's card as they are now and writes them to
  // `path` (see WriteScreenshot).
  bool Take(const std::string& path, std::string* error);

 private:
  int width_, height_;
  std::unique_ptr<SdlGlyphSource> glyphs_;
  std::unique_ptr<GlyphTextLayout> text_;
  std::unique_ptr<SceneCapture> capture_;
  DrawList list_;
  Rasteriser rasteriser_;
  PixelBuffer pixels_;
};

// One screenshot with fonts of its own.
bool TakeScreenshot(const std::string& path, int width, int height, std::string* error);

}  // namespace engine
