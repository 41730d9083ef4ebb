#pragma once
// Reads one frame of the engine state into a draw list, with no backend in sight (engine/render
// holds the list and what draws it; the capture sits above the interface it reads): the main
// camera's view (the backdrop's gradient planes first, then boxes, quads, line strips,
// particles and sprites far to near, with fog), the interface over it, and our own ad's card
// over everything, drawn from the ad service's state through the same path as any window's
// images and labels. Engine screen pixels (engine::Screen) are scaled to the output's size.
// Labels become glyph quads through a TextLayout; the pictures the list refers to are in
// `textures()`. Everything it keeps is cleared, not freed, so a steady frame allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture_table.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class TextLayout;
struct HouseAdCard;

class SceneCapture {
 public:
  // What a colour that was never set (transparent black) is drawn as, so that content without
  // its colours still shows up.
  static constexpr Color kFallbackMeshColor{0.78f, 0.80f, 0.86f, 1.0f};
  static constexpr Color kFallbackGlowColor{1.0f, 1.0f, 1.0f, 0.8f};

  // `text` (which must outlive this object) lays out the labels; without one, or while it has
  // no font, labels are left out.
  explicit SceneCapture(TextLayout* text = nullptr);
  void SetTextLayout(TextLayout* text);

  // Reads the engine state into `into` for an output of width × height pixels; without a main
  // camera only the interface is drawn, over black. `card`, when given and visible, is drawn
  // over everything.
  void Capture(DrawList& into, int width, int height, const HouseAdCard* card = nullptr);

  TextureTable& textures() { return textures_; }
  const TextureTable& textures() const { return textures_; }
  TextureId particleDot() const { return particleDot_; }
  TextureId glyphAtlas() const { return glyphAtlas_; }
  // Shapes of the camera's view in the last capture, for tests and benchmarks.
  int shapes() const { return static_cast<int>(shapes_.size()); }

  // Where the ad card's close button is, in screen pixels (origin bottom-left).
  static Rect AdCloseButton();

  // A shape of the camera's view before it is put in order: its triangles' indices are
  // [first, first + count) of the scratch indices.
  struct Shape {
    float depth = 0.0f;  // camera distance: larger draws first
    int order = 0;       // at equal depth, higher draws later
    BlendMode blend = BlendMode::kBlend;
    TextureId texture = kNoTexture;
    uint32_t first = 0, count = 0;
  };
  struct View;
  // An interface image or label as it is drawn: a window's, or one of the ad card's.
  struct UiPiece;

 private:
  void CollectMeshes(const View& view, DrawList& list);
  void CollectLines(const View& view, DrawList& list);
  void CollectParticles(const View& view, DrawList& list);
  void CollectSprites(const View& view, DrawList& list);
  void CollectInterface(DrawList& list, float scaleX, float scaleY);
  void CollectAdCard(const HouseAdCard& card, DrawList& list, float scaleX, float scaleY);
  void AddPiece(const UiPiece& piece, DrawList& list, float scaleX, float scaleY);
  // A convex polygon in camera space, cut by the near plane and a guard band around the view,
  // as a fan of triangles: its vertices go to `list`, its indices and outlines to the scratch.
  // `outline[i]` says whether the edge from point i to the next is the shape's outline.
  bool AddPolygon(const View& view, const Vector3* points, const Color* colors, const bool* outline, int count,
                  DrawList& list);
  void AddShape(const View& view, const Vector3* points, const Color* colors, const bool* outline, int count,
                Shape shape, DrawList& list);
  // An upright screen quad of one colour; `uv` (or none) runs over the texture.
  void AddScreenQuad(float x0, float y0, float x1, float y1, DrawColor color, bool textured, bool smooth, Shape shape,
                     DrawList& list);
  void EmitShapes(DrawList& list);

  TextLayout* text_;
  TextureTable textures_;
  TextureId particleDot_ = kNoTexture;
  TextureId glyphAtlas_ = kNoTexture;
  ClipRect whole_;
  // Kept across frames so that capturing does not allocate.
  std::vector<Shape> shapes_;
  std::vector<uint32_t> indices_;
  std::vector<uint8_t> outlines_;
  std::vector<Vector3> lineCamera_;
  std::vector<Vector2> lineScreen_;
  std::vector<UiDrawItem> uiList_;
};

}  // namespace engine
