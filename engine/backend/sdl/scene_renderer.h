#pragma once
// Draws one frame of the current engine state into an SDL renderer: the main camera's background,
// boxes and quads (painter's order, far to near, with fog), line strips, particles and sprites,
// then the interface. Works on a software renderer over a plain surface, so it needs no display.
// Engine screen pixels (engine::Screen) are scaled to the renderer's output size, or to a viewport
// inside it. Gradient quads are the backdrop: drawn behind everything into a cached picture that
// is drawn again only when what it shows changes (the world's colours, the camera's view).
// Given the surface under a software renderer, shapes without a texture are filled straight
// into it by our own rasteriser; otherwise everything goes through SDL's geometry.
// A frame is read from the engine first (Capture: plain data, no SDL call) and turned into
// pixels afterwards (Render).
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
#include "engine/services/house_ad_service.h"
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

  // What a shape is textured with: nothing, the particle dot, or sprites[texture - kFirstSprite].
  static constexpr int kNoTexture = -1, kParticleDot = 0, kFirstSprite = 1;
  struct Shape {
    float depth = 0.0f;  // camera distance: larger draws first
    int order = 0;       // at equal depth, higher draws later
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    int texture = kNoTexture;
    int first = 0;  // into the geometry's indices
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
  // An interface image or label by value, as it was when captured.
  struct UiItem {
    Rect rect;  // screen pixels, origin bottom-left
    bool clipped = false;
    Rect clip;
    bool image = false;  // otherwise a label
    Color color;
    // Images.
    bool filled = false, horizontal = true;
    float fillAmount = 1.0f;
    SpritePtr sprite;
    // Labels.
    std::string text;
    float fontSize = 0.0f, scaleY = 1.0f;
    bool wrap = false, bold = false;
    int alignment = 0;
  };
  // One frame read from the engine: the camera's shapes already projected for an output of
  // width x height pixels, the interface, and our own ad's card when asked for.
  struct Frame {
    int width = 0, height = 0;
    int screenWidth = 1, screenHeight = 1;  // engine::Screen when captured
    bool camera = false;
    SDL_Color clear{0, 0, 0, 255};
    std::vector<Shape> shapes;
    Geometry geometry;
    Geometry backdrop;  // gradient planes, behind everything
    std::vector<SpritePtr> sprites;
    // Only the first uiCount are this frame's; the rest keep their strings' storage for later.
    std::vector<UiItem> ui;
    size_t uiCount = 0;
    HouseAdCard adCard;  // drawn over everything when visible
    // Scratch kept with the frame so that capturing does not allocate.
    std::vector<Vector3> lineCamera;
    std::vector<SDL_FPoint> lineScreen;
    std::vector<UiDrawItem> uiList;
  };

  // Reads the engine state into `into` for an output of width x height pixels, on the thread
  // that runs the game. Calls nothing of SDL; `withAdCard` adds our own ad's card as the house
  // ad service shows it.
  static void Capture(Frame& into, int width, int height, bool withAdCard = false);
  // Draws a captured frame into `viewport` (the whole output when null), which should be the
  // size it was captured for; its ad card last.
  void Render(const Frame& frame, const SDL_Rect* viewport = nullptr);

  // Captures and renders into `viewport` (the whole output when null); without a main camera
  // only the interface is drawn over black.
  void Draw(const SDL_Rect* viewport = nullptr);

  // Our own ad's card over everything, as the last thing of a frame drawn into `viewport`.
  void DrawAdCard(const HouseAdCard& card, const SDL_Rect* viewport = nullptr);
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
  // default) or draws it into each frame: cheaper for screenshots taken seconds apart.
  void SetBackdropCached(bool cached) { backdropCached_ = cached; }

 private:
  // A captured shape with its texture made.
  struct Queued {
    float depth;
    int order;
    SDL_BlendMode blend;
    SDL_Texture* texture;
    int first, count;
  };
  struct View;
  struct CachedText {
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;  // the same picture, for our own copy into the target
    int width = 0, height = 0;
    uint64_t usedFrame = 0;
  };

  static void CollectMeshes(const View& view, Frame& frame);
  static void CollectLines(const View& view, Frame& frame);
  static void CollectParticles(const View& view, Frame& frame);
  static void CollectSprites(const View& view, Frame& frame);
  static void CollectInterface(Frame& frame);
  void FlushShapes();
  void DrawBackdrop(const SDL_Color& clear);
  void DrawInterface(float scaleX, float scaleY, int outputHeight);
  void DrawCard(const HouseAdCard& card, const SDL_Rect* viewport, int screenWidth, int screenHeight);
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
  static bool AddPolygon(const View& view, const Vector3* points, const Color* colors, int count, float guard,
                         Geometry& into);
  static void AddShape(const View& view, const Vector3* points, const Color* colors, int count, Shape shape,
                       Frame& frame);
  static void AddScreenQuad(const SDL_FPoint (&corners)[4], const SDL_Color& color, Shape shape, Frame& frame,
                            const SDL_FPoint (*uv)[4] = nullptr);
  static Rect CloseButtonOn(int screenWidth, int screenHeight);
  static bool HasPixels(const SpritePtr& sprite);
  // The frame's number for a sprite's texture; kNoTexture when it has no pixels.
  static int SpriteTexture(const SpritePtr& sprite, Frame& frame);
  SDL_Texture* TextureFor(const SpritePtr& sprite);
  SDL_Texture* ParticleTexture();
  TTF_Font* FontOfSize(int pixels, bool bold);
  // `column`: 0, 1, 2 for lines flush left, centred, flush right.
  const CachedText* TextTexture(const std::string& text, int pixels, bool bold, int wrapWidth, int column);
  void DrawText(const std::string& text, int pixels, bool bold, float centreX, float centreY, SDL_Color color);

  SDL_Renderer* renderer_;
  SDL_Surface* target_;
  bool ownRasteriser_ = false;
  SDL_Rect viewport_{0, 0, 0, 0};
  bool sdlPending_ = false;  // SDL holds queued drawing that must land before our own
  // Kept across frames so that drawing does not allocate.
  Frame captured_;
  const Frame* drawing_ = nullptr;  // the frame Render is turning into pixels
  std::vector<Queued> shapes_;
  std::vector<SDL_Texture*> frameTextures_;  // a captured frame's textures, by its numbering
  std::vector<int> batch_;
  std::vector<Batch> batches_;
  bool backdropPending_ = false;  // the backdrop is still to be copied (or drawn) into the target
  bool backdropCached_ = true;
  Uint32 backdropClear_ = 0;
  SDL_BlendMode BackdropBlend() const;
  std::vector<SurfaceRasteriser::TexturedRect> sparks_;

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
  std::map<std::pair<bool, int>, TTF_Font*> fonts_;  // by (bold, pixels); a failed open stays null
  std::unordered_map<std::string, CachedText> texts_;
  std::string textKey_;
  uint64_t frame_ = 0;
  int drawnShapes_ = 0;
};

}  // namespace engine
