#include "engine/backend/web/flat_frame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

uint8_t Byte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

void FlatFrame::Draw(uint8_t* rgba, int width, int height) {
  const Camera* camera = Camera::main();
  const Color background = camera != nullptr ? camera->backgroundColor() : Color::Black();
  const uint8_t clear[4] = {Byte(background.r), Byte(background.g), Byte(background.b), 255};
  for (int i = 0; i < width * height; ++i) std::copy(clear, clear + 4, rgba + i * 4);

  const float sx = static_cast<float>(width) / static_cast<float>(std::max(Screen::width(), 1));
  const float sy = static_cast<float>(height) / static_cast<float>(std::max(Screen::height(), 1));
  BuildUiDrawList(items_);
  for (const UiDrawItem& item : items_) {
    if (item.image == nullptr) continue;
    const Color c = item.image->color();
    if (c.a <= 0.0f) continue;
    Rect r = item.rect;
    if (item.clipped) {
      const float x0 = std::max(r.x, item.clip.x), y0 = std::max(r.y, item.clip.y);
      r = {x0, y0, std::min(r.xMax(), item.clip.xMax()) - x0, std::min(r.yMax(), item.clip.yMax()) - y0};
    }
    // Screen pixels have their origin bottom-left; the buffer's rows run top down.
    const int left = std::clamp(static_cast<int>(std::lround(r.x * sx)), 0, width);
    const int right = std::clamp(static_cast<int>(std::lround(r.xMax() * sx)), 0, width);
    const int top = std::clamp(static_cast<int>(std::lround(static_cast<float>(height) - r.yMax() * sy)), 0, height);
    const int bottom = std::clamp(static_cast<int>(std::lround(static_cast<float>(height) - r.y * sy)), 0, height);
    const int alpha = Byte(c.a);
    const int src[3] = {Byte(c.r), Byte(c.g), Byte(c.b)};
    for (int y = top; y < bottom; ++y) {
      uint8_t* p = rgba + (static_cast<size_t>(y) * width + left) * 4;
      for (int x = left; x < right; ++x, p += 4) {
        for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>((src[k] * alpha + p[k] * (255 - alpha) + 127) / 255);
      }
    }
  }
}

}  // namespace engine
