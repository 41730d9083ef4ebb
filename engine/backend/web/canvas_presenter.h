#pragma once
// Shows a frame's RGBA pixels (top row first, bytes R, G, B, A) on the page's canvas with the 2D
// context's putImageData. The canvas's backing store takes the pixels' size; the page scales it
// to its CSS size.
#include <cstdint>

namespace engine {

class CanvasPresenter {
 public:
  explicit CanvasPresenter(const char* canvasSelector) : selector_(canvasSelector) {}
  void Show(const uint8_t* rgba, int width, int height);

 private:
  const char* selector_;
};

}  // namespace engine
