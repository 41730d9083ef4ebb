#pragma once
// Draws one frame of the current engine state into an SDL renderer: the main camera's background,
// boxes and quads (painter's order, far to near, with fog), line strips, particles and sprites,
// then the interface. Works on a software renderer over a plain surface, so it needs no display.
// Engine screen pixels (engine::Screen) are scaled to the renderer's output size.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Camera;

class SceneRenderer {
 public:
  // What a colour that was never set (transparent black) is drawn as, so that content without
  // its colours still shows up.
  static constexpr Color kFallbackMeshColor{0.78f, 0.80f, 0.86f, 1.0f};
  static constexpr Color kFallbackGlowColor{1.0f, 1.0f, 1.0f, 0.8f};

  // The renderer stays the caller's; it must outlive this object.
  explicit SceneRenderer(SDL_Renderer* renderer);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws everything; without a main camera only the interface is drawn over black.
  void Draw();

  // Whether labels can be drawn (SDL_ttf started and a font was found).
  bool hasFont() const { return !fontPath_.empty(); }
  const std::string& fontPath() const { return fontPath_; }
  // Shapes sent to the renderer by the last Draw, for tests and benchmarks.
  int drawnShapes() const { return drawnShapes_; }

 private:
  struct Shape {
    float depth = 0.0f;  // camera distance: larger draws first
    int order = 0;       // at equal depth, higher draws later
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Texture* texture = nullptr;
    int first = 0;  // into vertices_
    int count = 0;
  };
  struct View;
  struct CachedText {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t usedFrame = 0;
  };

  void CollectMeshes(const View& view);
  void CollectLines(const View& view);
  void CollectParticles(const View& view);
  void CollectSprites(const View& view);
  void FlushShapes();
  void DrawInterface(float scaleX, float scaleY, int outputHeight);

  // Appends a convex polygon (camera space, clipped to the near plane and a guard band around
  // the view) as a triangle fan.
  void AddPolygon(const View& view, const Vector3* points, const Color* colors, int count, Shape shape);
  void AddScreenQuad(const SDL_FPoint (&corners)[4], const SDL_Color& color, Shape shape,
                     const SDL_FPoint (*uv)[4] = nullptr);
  SDL_Texture* TextureFor(const SpritePtr& sprite);
  SDL_Texture* ParticleTexture();
  TTF_Font* FontOfSize(int pixels);
  const CachedText* TextTexture(const std::string& text, int pixels, bool bold, int wrapWidth);

  SDL_Renderer* renderer_;
  std::vector<Shape> shapes_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<int> batch_;  // kept across frames so that drawing does not allocate
  std::unordered_map<const Sprite*, std::pair<std::weak_ptr<const Sprite>, SDL_Texture*>> spriteTextures_;
  SDL_Texture* particleTexture_ = nullptr;
  std::string fontPath_;
  std::string boldFontPath_;
  bool ttfStarted_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::map<int, TTF_Font*> boldFonts_;
  std::unordered_map<std::string, CachedText> texts_;
  uint64_t frame_ = 0;
  int drawnShapes_ = 0;
};

}  // namespace engine
