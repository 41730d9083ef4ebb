#include "engine/backend/web/flat_frame.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/web/stb_glyph_source.h"
#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace engine {
namespace {

uint8_t Byte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

constexpr TextureId kAtlas = 0;

}  // namespace

FlatFrame::FlatFrame(const char* regularFont, const char* boldFont)
    : glyphs_(std::make_unique<StbGlyphSource>(regularFont, boldFont)),
      text_(std::make_unique<GlyphTextLayout>(*glyphs_)) {}

FlatFrame::~FlatFrame() = default;

// The label's glyph quads, each copied from the atlas by its nearest texel and mixed in by coverage.
void FlatFrame::DrawText(const UiDrawItem& item, float sx, float sy, uint8_t* rgba, int width, int height) {
  const TextLabel& label = *item.label;
  if (label.text().empty() || !text_->ready()) return;
  const Color c = label.color();
  const auto column = static_cast<int>(label.alignment) % 3, row = static_cast<int>(label.alignment) / 3;
  const Rect& r = item.rect;
  TextRequest request;
  request.text = label.text();
  request.pixels = std::max(1, static_cast<int>(std::lround(label.fontSize * item.scale.y * sy)));
  request.bold = label.fontStyle == FontStyle::Bold;
  request.wrap = label.wrap;
  request.column = static_cast<TextColumn>(column);
  request.row = static_cast<TextRow>(row);
  request.box = {static_cast<int>(std::lround(r.x * sx)), static_cast<int>(std::lround(height - r.yMax() * sy)),
                 static_cast<int>(std::lround(r.width * sx)), static_cast<int>(std::lround(r.height * sy))};
  request.color = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
  request.clip = {0, 0, width, height};
  if (item.clipped) {
    request.clip = {static_cast<int>(item.clip.x * sx), static_cast<int>(height - item.clip.yMax() * sy),
                    static_cast<int>(item.clip.width * sx), static_cast<int>(item.clip.height * sy)};
  }
  quads_.Clear(width, height, {});
  text_->Append(request, kAtlas, quads_);
  const TextLayout::Atlas atlas = text_->atlas();
  if (atlas.pixels == nullptr) return;
  const ClipRect& clip = request.clip;
  const int cx0 = std::max(clip.x, 0), cy0 = std::max(clip.y, 0);
  const int cx1 = std::min(clip.x + clip.width, width), cy1 = std::min(clip.y + clip.height, height);
  // Every glyph is two triangles over one rectangle: its corners are the extremes of the six.
  for (size_t i = 0; i + 6 <= quads_.indices.size(); i += 6) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f, u0 = 1e9f, v0 = 1e9f, u1 = -1e9f, v1 = -1e9f;
    for (size_t k = 0; k < 6; ++k) {
      const DrawVertex& v = quads_.vertices[quads_.indices[i + k]];
      x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
      u0 = std::min(u0, v.u), v0 = std::min(v0, v.v), u1 = std::max(u1, v.u), v1 = std::max(v1, v.v);
    }
    const DrawColor tint = quads_.vertices[quads_.indices[i]].color;
    const int px0 = std::max(static_cast<int>(x0), cx0), px1 = std::min(static_cast<int>(x1), cx1);
    const int py0 = std::max(static_cast<int>(y0), cy0), py1 = std::min(static_cast<int>(y1), cy1);
    for (int y = py0; y < py1; ++y) {
      const float fy = (static_cast<float>(y) + 0.5f - y0) / std::max(y1 - y0, 1.0f);
      const int ty = std::clamp(static_cast<int>((v0 + (v1 - v0) * fy) * atlas.height), 0, atlas.height - 1);
      uint8_t* p = rgba + (static_cast<size_t>(y) * width + px0) * 4;
      for (int x = px0; x < px1; ++x, p += 4) {
        const float fx = (static_cast<float>(x) + 0.5f - x0) / std::max(x1 - x0, 1.0f);
        const int tx = std::clamp(static_cast<int>((u0 + (u1 - u0) * fx) * atlas.width), 0, atlas.width - 1);
        const int a = static_cast<int>(atlas.pixels[static_cast<size_t>(ty) * atlas.width + tx] & 0xFF) * tint.a / 255;
        if (a == 0) continue;
        const int src[3] = {tint.r, tint.g, tint.b};
        for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>((src[k] * a + p[k] * (255 - a) + 127) / 255);
      }
    }
  }
}

// Screen pixels have their origin bottom-left; the buffer's rows run top down.
void FlatFrame::Fill(const Rect& r, const Color& c, float sx, float sy, uint8_t* rgba, int width, int height) {
  if (c.a <= 0.0f) return;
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

void FlatFrame::Draw(uint8_t* rgba, int width, int height) {
  const Camera* camera = Camera::main();
  const Color background = camera != nullptr ? camera->backgroundColor() : Color::Black();
  const uint8_t clear[4] = {Byte(background.r), Byte(background.g), Byte(background.b), 255};
  for (int i = 0; i < width * height; ++i) std::copy(clear, clear + 4, rgba + i * 4);

  const float sx = static_cast<float>(width) / static_cast<float>(std::max(Screen::width(), 1));
  const float sy = static_cast<float>(height) / static_cast<float>(std::max(Screen::height(), 1));
  CollectFlatWorld(shapes_);
  for (const FlatShape& shape : shapes_) Fill(shape.rect, shape.color, sx, sy, rgba, width, height);
  BuildUiDrawList(items_);
  text_->BeginFrame();
  for (const UiDrawItem& item : items_) {
    if (item.label != nullptr) DrawText(item, sx, sy, rgba, width, height);
    if (item.image == nullptr) continue;
    Rect r = item.rect;
    if (item.clipped) {
      const float x0 = std::max(r.x, item.clip.x), y0 = std::max(r.y, item.clip.y);
      r = {x0, y0, std::min(r.xMax(), item.clip.xMax()) - x0, std::min(r.yMax(), item.clip.yMax()) - y0};
    }
    Fill(r, item.image->color(), sx, sy, rgba, width, height);
  }
}

}  // namespace engine
