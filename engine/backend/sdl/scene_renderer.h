#pragma once
// Draws one frame of the current engine state into an SDL renderer: the main camera's background,
// boxes and quads (painter's order, far to near, with fog), line strips, particles and sprites,
// then the interface. Works on a software renderer over a plain surface, so it needs no display.
// Engine screen pixels (engine::Screen) are scaled to the renderer's output size, or to a viewport
// inside it. Gradient quads are the backdrop: drawn behind everything into a cached picture that
// is drawn again only when what it shows changes (the world's colours, the camera's view).
// Given the surface under a software renderer, shapes without a texture are filled straight
// into it by our own rasteriser; otherwise everything goes through SDL's geometry.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/surface_rasteriser.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_draw_list.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Camera;

class SceneRenderer {
 public:
  // What a colour that was never set (transparent black) is drawn as, so that content without
  // its colours still shows up.
  static constexpr Color kFallbackMeshColor{0.78f, 0.80f, 0.86f, 1.0f};
  static constexpr Color kFallbackGlowColor{1.0f, 1.0f, 1.0f, 0.8f};

  // The renderer (and `target`, the surface a software renderer draws into) stay the caller's
  // and must outlive this object.
  explicit SceneRenderer(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws everything into `viewport` (the whole output when null); without a main camera only
  // the interface is drawn over black.
  void Draw(const SDL_Rect* viewport = nullptr);

  // Our own ad's card over everything, as the last thing of a frame drawn into `viewport`.
  void DrawAdCard(const struct HouseAdCard& card, const SDL_Rect* viewport = nullptr);
  // Where the card's close button is, in screen pixels (origin bottom-left).
  static Rect AdCloseButton();

  // Whether labels can be drawn (SDL_ttf started and a font was found).
  bool hasFont() const { return !fontPath_.empty(); }
  const std::string& fontPath() const { return fontPath_; }
  // Shapes sent to the renderer by the last Draw, for tests and benchmarks.
  int drawnShapes() const { return drawnShapes_; }
  // How often the backdrop picture was drawn anew.
  int backdropDraws() const { return backdropDraws_; }
  // Whether untextured shapes skip SDL's geometry path; tests compare both ways.
  bool ownRasteriser() const { return ownRasteriser_; }
  void SetOwnRasteriser(bool on);
  // Whether our own rasteriser keeps the backdrop as a picture for the next frames (the
  // default) or draws it into each frame: cheaper for pictures taken seconds apart.
  void SetBackdropCached(bool cached) { backdropCached_ = cached; }

 private:
  struct Shape {
    float depth = 0.0f;  // camera distance: larger draws first
    int order = 0;       // at equal depth, higher draws later
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Texture* texture = nullptr;
    int first = 0;  // into indices_
    int count = 0;
  };
  struct Geometry {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void Clear() {
      vertices.clear();
      indices.clear();
    }
  };
  struct View;
  struct CachedText {
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;  // the same picture, for our own copy into the target
    int width = 0, height = 0;
    uint64_t usedFrame = 0;
  };

  void CollectMeshes(const View& view);
  void CollectLines(const View& view);
  void CollectParticles(const View& view);
  void CollectSprites(const View& view);
  void FlushShapes();
  void DrawBackdrop(const SDL_Color& clear);
  void DrawInterface(float scaleX, float scaleY, int outputHeight);
  // Copies a picture into the target surface ourselves, as SDL's software renderer would;
  // false (nothing drawn) when SDL must: no target, or a rectangle not wholly in view.
  bool BlendIntoTarget(const SDL_FRect& to, const SurfaceRasteriser::Picture& picture, const SDL_Rect& source,
                       const SDL_Color& tint);
  // Shapes of one blend and texture in a row of the draw order: indices into batch_, and for
  // sparks their rectangles in sparks_.
  struct Batch {
    SDL_BlendMode blend;
    SDL_Texture* texture;
    int first, count;
    int firstSpark, sparks;
  };
  // Sends a batch to SDL, or fills it itself into rows [fromRow, toRow) of the target surface.
  void DrawTriangles(const Batch& batch, int fromRow, int toRow);
  // The backdrop into rows [fromRow, toRow) of the target: copied from its picture, or drawn.
  void BackdropRows(int fromRow, int toRow);
  bool Rasterised(SDL_Texture* texture) const {
    return ownRasteriser_ && (texture == nullptr || texture == particleTexture_);
  }

  // Appends a convex polygon (camera space, clipped to the near plane and a band of `guard`
  // view sizes around the view) as a triangle fan to `into`; false when nothing is left.
  bool AddPolygon(const View& view, const Vector3* points, const Color* colors, int count, float guard,
                  Geometry& into);
  void AddShape(const View& view, const Vector3* points, const Color* colors, int count, Shape shape);
  void AddScreenQuad(const SDL_FPoint (&corners)[4], const SDL_Color& color, Shape shape,
                     const SDL_FPoint (*uv)[4] = nullptr);
  SDL_Texture* TextureFor(const SpritePtr& sprite);
  SDL_Texture* ParticleTexture();
  TTF_Font* FontOfSize(int pixels);
  // `column`: 0, 1, 2 for lines flush left, centred, flush right.
  const CachedText* TextTexture(const std::string& text, int pixels, bool bold, int wrapWidth, int column);
  void DrawText(const std::string& text, int pixels, bool bold, float centreX, float centreY, SDL_Color color);

  SDL_Renderer* renderer_;
  SDL_Surface* target_;
  bool ownRasteriser_ = false;
  SDL_Rect viewport_{0, 0, 0, 0};
  bool sdlPending_ = false;  // SDL holds queued drawing that must land before our own
  // Kept across frames so that drawing does not allocate.
  std::vector<Shape> shapes_;
  Geometry geometry_;
  std::vector<int> batch_;
  std::vector<Batch> batches_;
  bool backdropPending_ = false;  // the backdrop is still to be copied (or drawn) into the target
  bool backdropCached_ = true;
  Uint32 backdropClear_ = 0;
  SDL_BlendMode BackdropBlend() const;
  std::vector<Vector3> lineCamera_;
  std::vector<SDL_FPoint> lineScreen_;
  std::vector<UiDrawItem> uiItems_;
  std::vector<SurfaceRasteriser::TexturedRect> sparks_;

  Geometry backdrop_;
  std::vector<float> backdropKey_, lastBackdropKey_;
  SDL_Surface* backdropSurface_ = nullptr;
  SDL_Texture* backdropTexture_ = nullptr;
  int backdropDraws_ = 0;

  std::unordered_map<const Sprite*, std::pair<std::weak_ptr<const Sprite>, SDL_Texture*>> spriteTextures_;
  SDL_Texture* particleTexture_ = nullptr;
  static constexpr int kParticleTexels = 16;
  unsigned char particleAlpha_[kParticleTexels * kParticleTexels] = {};
  std::string fontPath_;
  std::string boldFontPath_;
  bool ttfStarted_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::map<int, TTF_Font*> boldFonts_;
  std::unordered_map<std::string, CachedText> texts_;
  std::string textKey_;
  uint64_t frame_ = 0;
  int drawnShapes_ = 0;
};

}  // namespace engine
