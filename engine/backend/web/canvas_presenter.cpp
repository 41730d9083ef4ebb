#include "engine/backend/web/canvas_presenter.h"

#include <emscripten.h>

namespace engine {
namespace {

// The context is kept on the canvas; the pixels are wrapped where they lie in the wasm heap,
// never copied on our side.
EM_JS(void, PutPixels, (const char* selector, const uint8_t* rgba, int width, int height), {
  var canvas = document.querySelector(UTF8ToString(selector));
  if (!canvas) return;
  if (canvas.width !== width) canvas.width = width;
  if (canvas.height !== height) canvas.height = height;
  if (!canvas.glowgateContext) canvas.glowgateContext = canvas.getContext("2d", {alpha: false});
  var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
  canvas.glowgateContext.putImageData(new ImageData(pixels, width, height), 0, 0);
});

}  // namespace

void CanvasPresenter::Show(const uint8_t* rgba, int width, int height) {
  if (rgba == nullptr || width <= 0 || height <= 0) return;
  PutPixels(selector_, rgba, width, height);
}

}  // namespace engine
