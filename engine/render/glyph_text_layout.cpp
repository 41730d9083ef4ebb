#include "engine/render/glyph_text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/utf8.h"

namespace engine {
namespace {

constexpr uint32_t kEmptyTexel = 0xFFFFFF00u;  // white, so filtering at a glyph's edge stays white
constexpr int kGap = 1;                         // between glyphs, so neighbours never bleed in
constexpr size_t kNoSpace = static_cast<size_t>(-1);

uint64_t GlyphKey(char32_t codePoint, int pixels, bool bold) {
  return static_cast<uint64_t>(codePoint) | (static_cast<uint64_t>(static_cast<uint32_t>(pixels)) << 21) |
         (static_cast<uint64_t>(bold) << 53);
}

bool Blank(char32_t c) { return c == U' ' || c == U'\n'; }

}  // namespace

GlyphTextLayout::GlyphTextLayout(GlyphSource& source, size_t keptTexts)
    : source_(source), keptTexts_(std::max<size_t>(keptTexts, 1)) {}

void GlyphTextLayout::BeginFrame() {
  spans_.clear();
  // Emptied before it is full, so that one frame's new glyphs find room.
  if (full_ || (atlasHeight_ == kMaxAtlasHeight && shelvesEnd_ > kMaxAtlasHeight * 3 / 4)) Empty();
}

TextLayout::Atlas GlyphTextLayout::atlas() const {
  return Atlas{pixels_.empty() ? nullptr : pixels_.data(), pixels_.empty() ? 0 : kAtlasWidth, atlasHeight_,
               version_};
}

void GlyphTextLayout::Empty() {
  texts_.clear();
  glyphs_.clear();
  shelves_.clear();
  shelvesEnd_ = 0;
  full_ = false;
  std::fill(pixels_.begin(), pixels_.end(), kEmptyTexel);
  ++version_;
}

void GlyphTextLayout::Grow() {
  const int from = atlasHeight_;
  atlasHeight_ = from == 0 ? kFirstAtlasHeight : from * 2;
  // Rows are added below, so every glyph keeps its pixel position; only texture coordinates,
  // which count in heights of the atlas, shrink.
  pixels_.resize(static_cast<size_t>(kAtlasWidth) * static_cast<size_t>(atlasHeight_), kEmptyTexel);
  ++version_;
  if (from == 0) return;
  const float scale = static_cast<float>(from) / static_cast<float>(atlasHeight_);
  for (const Span& span : spans_) {
    const size_t end = std::min<size_t>(span.first + span.count, span.list->vertices.size());
    for (size_t i = span.first; i < end; ++i) span.list->vertices[i].v *= scale;
  }
}

bool GlyphTextLayout::Place(int width, int height, int& x, int& y) {
  const int w = width + kGap, h = height + kGap;
  if (w > kAtlasWidth || h > kMaxAtlasHeight) return false;
  // Shelf heights are rounded up, so that glyphs of neighbouring sizes share shelves. A glyph
  // takes the shortest shelf with room that is not much taller than it.
  const int shelfHeight = std::min(h <= 16 ? 16 : (h + 7) / 8 * 8, kMaxAtlasHeight);
  const int tallest = std::max(shelfHeight, h * 3 / 2);
  Shelf* best = nullptr;
  for (Shelf& shelf : shelves_) {
    if (shelf.x + w <= kAtlasWidth && shelf.height >= h && shelf.height <= tallest &&
        (best == nullptr || shelf.height < best->height)) {
      best = &shelf;
    }
  }
  if (best == nullptr) {
    while (shelvesEnd_ + shelfHeight > atlasHeight_) {
      if (atlasHeight_ >= kMaxAtlasHeight) return false;
      Grow();
    }
    shelves_.push_back(Shelf{shelvesEnd_, shelfHeight, 0});
    shelvesEnd_ += shelfHeight;
    best = &shelves_.back();
  }
  x = best->x;
  y = best->y;
  best->x += w;
  return true;
}

const GlyphTextLayout::Glyph& GlyphTextLayout::GlyphFor(char32_t codePoint, int pixels, bool bold) {
  const uint64_t key = GlyphKey(codePoint, pixels, bold);
  auto found = glyphs_.find(key);
  if (found != glyphs_.end()) return found->second;
  Glyph glyph;
  const GlyphMetrics metrics = source_.Measure(codePoint, pixels, bold);
  glyph.advance = metrics.advance;
  glyph.box = metrics.box;
  const GlyphBox& box = glyph.box;
  if (box.width > 0 && box.height > 0 && Place(box.width, box.height, glyph.atlasX, glyph.atlasY)) {
    coverage_.assign(static_cast<size_t>(box.width) * static_cast<size_t>(box.height), 0);
    source_.Rasterise(codePoint, pixels, bold, box, coverage_.data(), box.width);
    for (int row = 0; row < box.height; ++row) {
      uint32_t* to = pixels_.data() + static_cast<size_t>(glyph.atlasY + row) * kAtlasWidth + glyph.atlasX;
      const uint8_t* from = coverage_.data() + static_cast<size_t>(row) * static_cast<size_t>(box.width);
      for (int column = 0; column < box.width; ++column) to[column] = kEmptyTexel | from[column];
    }
    glyph.inAtlas = true;
    ++version_;
  } else if (box.width > 0 && box.height > 0) {
    // Left out until BeginFrame has emptied the atlas, which forgets this glyph and every text
    // laid out without it.
    full_ = true;
  }
  return glyphs_.emplace(key, glyph).first->second;
}

void GlyphTextLayout::LayOut(const TextRequest& request, int wrapWidth, Text& out) {
  const int pixels = request.pixels;
  const bool bold = request.bold;
  codePoints_.clear();
  for (size_t at = 0; at < request.text.size();) codePoints_.push_back(NextCodePoint(request.text, at));
  const size_t count = codePoints_.size();

  // Each glyph's advance, and the kerning that pulls it towards the one before.
  advances_.resize(count);
  kerns_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    advances_[i] = GlyphFor(codePoints_[i], pixels, bold).advance;
    kerns_[i] = i > 0 && !Blank(codePoints_[i - 1]) && !Blank(codePoints_[i])
                    ? source_.Kerning(codePoints_[i - 1], codePoints_[i], pixels, bold)
                    : 0.0f;
  }

  // Lines as ranges of code points: a new line at every '\n'; with a width, at the last space
  // before the glyph that would stick out (the space itself is dropped), or before that glyph
  // when the line holds one word only.
  breaks_.clear();
  size_t start = 0, lastSpace = kNoSpace;
  float pen = 0.0f;  // width of [start, i)
  auto widthOf = [this](size_t from, size_t to) {
    float width = 0.0f;
    for (size_t k = from; k < to; ++k) width += (k > from ? kerns_[k] : 0.0f) + advances_[k];
    return width;
  };
  for (size_t i = 0; i < count; ++i) {
    const char32_t c = codePoints_[i];
    if (c == U'\n') {
      breaks_.push_back({start, i});
      start = i + 1;
      lastSpace = kNoSpace;
      pen = 0.0f;
      continue;
    }
    float next = pen + (i > start ? kerns_[i] : 0.0f) + advances_[i];
    while (wrapWidth > 0 && c != U' ' && i > start && next > static_cast<float>(wrapWidth)) {
      if (lastSpace != kNoSpace) {
        breaks_.push_back({start, lastSpace});
        start = lastSpace + 1;
        lastSpace = kNoSpace;
      } else {
        breaks_.push_back({start, i});
        start = i;
      }
      pen = widthOf(start, i);
      next = pen + (i > start ? kerns_[i] : 0.0f) + advances_[i];
    }
    if (c == U' ') lastSpace = i;
    pen = next;
  }
  breaks_.push_back({start, count});

  const FontMetrics font = source_.Font(pixels, bold);
  out.lines.clear();
  out.quads.clear();
  out.lines.reserve(breaks_.size());
  for (size_t index = 0; index < breaks_.size(); ++index) {
    auto [from, to] = breaks_[index];
    while (to > from && codePoints_[to - 1] == U' ') --to;  // trailing spaces do not count for alignment
    Line line;
    line.firstQuad = static_cast<uint32_t>(out.quads.size());
    const int baseline = font.ascent + static_cast<int>(index) * font.lineHeight;
    pen = 0.0f;
    for (size_t k = from; k < to; ++k) {
      if (k > from) pen += kerns_[k];
      // Looked up again rather than kept: the table may have grown since.
      const Glyph& glyph = GlyphFor(codePoints_[k], pixels, bold);
      if (glyph.inAtlas) {
        out.quads.push_back(Quad{static_cast<int>(std::lround(pen)) + glyph.box.left, baseline + glyph.box.top,
                                 glyph.box.width, glyph.box.height, glyph.atlasX, glyph.atlasY});
      }
      pen += glyph.advance;
    }
    line.width = static_cast<int>(std::lround(pen));
    line.quadCount = static_cast<uint32_t>(out.quads.size()) - line.firstQuad;
    out.lines.push_back(line);
  }
  out.height = static_cast<int>(breaks_.size() - 1) * font.lineHeight + font.height;
}

GlyphTextLayout::Text& GlyphTextLayout::TextFor(const TextRequest& request, int wrapWidth) {
  // One key buffer for every lookup, so that a string already laid out costs no allocation.
  char head[40];
  std::snprintf(head, sizeof head, "%d%c%d|", request.pixels, request.bold ? 'b' : 'n', wrapWidth);
  key_.assign(head);
  key_.append(request.text);
  auto found = texts_.find(key_);
  if (found != texts_.end()) return found->second;
  if (texts_.size() >= keptTexts_) {
    auto oldest = std::min_element(texts_.begin(), texts_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    texts_.erase(oldest);
  }
  Text& text = texts_[key_];
  LayOut(request, wrapWidth, text);
  return text;
}

void GlyphTextLayout::Append(const TextRequest& request, TextureId atlasTexture, DrawList& into) {
  if (request.text.empty() || request.pixels <= 0 || !source_.ready()) return;
  const int wrapWidth = request.wrap ? std::max(request.box.width, 1) : 0;
  Text& text = TextFor(request, wrapWidth);
  text.lastUse = ++uses_;
  if (text.quads.empty()) return;

  const ClipRect& box = request.box;
  const float rowShare = static_cast<float>(request.row) * 0.5f;
  const float columnShare = static_cast<float>(request.column) * 0.5f;
  const int top = box.y + static_cast<int>(std::floor(static_cast<float>(box.height - text.height) * rowShare));
  const float du = 1.0f / static_cast<float>(kAtlasWidth);
  const float dv = 1.0f / static_cast<float>(atlasHeight_);
  const uint32_t first = into.NextVertex();
  indices_.clear();
  for (const Line& line : text.lines) {
    const int left = box.x + static_cast<int>(std::floor(static_cast<float>(box.width - line.width) * columnShare));
    for (uint32_t q = line.firstQuad; q < line.firstQuad + line.quadCount; ++q) {
      const Quad& quad = text.quads[q];
      const float x0 = static_cast<float>(left + quad.x), y0 = static_cast<float>(top + quad.y);
      const float x1 = x0 + static_cast<float>(quad.width), y1 = y0 + static_cast<float>(quad.height);
      const float u0 = static_cast<float>(quad.atlasX) * du, v0 = static_cast<float>(quad.atlasY) * dv;
      const float u1 = static_cast<float>(quad.atlasX + quad.width) * du;
      const float v1 = static_cast<float>(quad.atlasY + quad.height) * dv;
      const uint32_t at = into.NextVertex();
      into.vertices.push_back(DrawVertex{x0, y0, u0, v0, request.color});
      into.vertices.push_back(DrawVertex{x1, y0, u1, v0, request.color});
      into.vertices.push_back(DrawVertex{x1, y1, u1, v1, request.color});
      into.vertices.push_back(DrawVertex{x0, y1, u0, v1, request.color});
      for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(at + corner);
    }
  }
  into.AddTriangles(request.blend, atlasTexture, request.clip, indices_.data(), static_cast<uint32_t>(indices_.size()));
  const uint32_t count = into.NextVertex() - first;
  if (!spans_.empty() && spans_.back().list == &into) {
    Span& last = spans_.back();
    // A list that has been cleared since is a new frame, whether or not BeginFrame said so.
    if (last.first + last.count > first) {
      spans_.clear();
    } else if (last.first + last.count == first) {
      last.count += count;
      return;
    }
  }
  spans_.push_back(Span{&into, first, count});
}

}  // namespace engine
