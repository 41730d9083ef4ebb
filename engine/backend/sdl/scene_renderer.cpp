#include "engine/backend/sdl/scene_renderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

#include "engine/backend/sdl/font_files.h"
#include "engine/core/input.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_list.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/house_ad_service.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

// The main camera's projection onto the output, in camera space (x right, y up, z forward).
struct SceneRenderer::View {
  // The camera's place in the world; ToCamera subtracts it before rotating, and CollectMeshes also
  // uses it to tell which box faces look at the camera.
  Vector3 eye{0.0f};
  Quaternion toCamera = IdentityRotation();
  float tanHalf = 1.0f;
  float aspect = 1.0f;
  float nearZ = 0.3f;
  float farZ = 1000.0f;
  float width = 1.0f, height = 1.0f;
  // Pixels per world unit at distance 1.
  float focal = 1.0f;
  bool fog = false;
  Color fogColor;

  Vector3 ToCamera(const Vector3& world) const { return toCamera * (world - eye); }
  // Same mapping as Camera::WorldToScreenPoint, with y flipped for SDL.
  SDL_FPoint Project(const Vector3& p) const {
    // Needs p.z above zero, so callers test against nearZ or clip first. With tanHalf 1, aspect 2
    // and a 200 x 100 output, the point (1, 0.5, 1) gives vx 0.75 and vy 0.75, which is pixel
    // (150, 25).
    const float vx = 0.5f + 0.5f * p.x / (tanHalf * p.z * aspect);
    const float vy = 0.5f + 0.5f * p.y / (tanHalf * p.z);
    return {vx * width, (1.0f - vy) * height};
  }
  // The fog curve is read from RenderSettings at the moment of the call, not copied into the View,
  // so a View is for use during Capture and must not be kept for a later Render.
  float FogAt(float depth) const { return fog ? RenderSettings::FogFactor(depth) : 0.0f; }
  // Only the rgb moves towards the fog colour. Alpha stays the shape's own, so distant glass stays
  // as transparent as it was.
  Color Fogged(const Color& c, float depth) const {
    if (!fog) return c;
    const Color mixed = math::Lerp(c, fogColor, FogAt(depth));
    return {mixed.r, mixed.g, mixed.b, c.a};
  }
};

namespace {

// Light from above, a little from the camera's side, so tops read brighter than fronts.
const Vector3 kLight = glm::normalize(Vector3(0.35f, 0.85f, -0.4f));

// Transparent black counts as "no colour given". The collectors fall back only when both of a pair
// are unset, so a line that fades from a colour to clear keeps its fade.
bool IsUnset(const Color& c) { return c == Color::Clear(); }

// Both properties must be present. The ids are looked up once and kept, since this runs for each
// visible mesh in each capture.
bool IsGradient(const Material& material) {
  static const int topId = Material::PropertyId("_ColorTop");
  static const int bottomId = Material::PropertyId("_ColorBottom");
  return material.HasProperty(topId) && material.HasProperty(bottomId);
}

// Rounds half up, as lround does for these non-negative values, without its library call.
Uint8 Channel(float v) { return static_cast<Uint8>(static_cast<int>(math::Clamp01(v) * 255.0f + 0.5f)); }

SDL_Color ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// The result may not leave the 0 to 1 range unnoticed later, because ToSdl clamps each channel;
// alpha is passed on unshaded.
Color Shaded(const Color& c, float shade) { return {c.r * shade, c.g * shade, c.b * shade, c.a}; }

// A missing material blends normally. BLEND is only a starting point for meshes: AddShape turns it
// into a plain overwrite when the corners prove opaque.
SDL_BlendMode BlendOf(const MaterialPtr& material) {
  return material != nullptr && material->blendMode() == BlendMode::Additive ? SDL_BLENDMODE_ADD
                                                                              : SDL_BLENDMODE_BLEND;
}

// A box face cut by the five planes below has at most 4 + 5 corners.
constexpr int kMaxPolygon = 12;
// How far past the view's edges polygons are kept, in view widths and heights. Cutting them
// there keeps projected corners to a few screen sizes, well inside the rasteriser's integer range.
constexpr float kGuardBand = 2.0f;

// Sutherland-Hodgman against dot(plane.xyz, p) + plane.w >= 0; colours follow the cut.
int ClipPlane(const Vector3* in, const Color* inColors, int count, const Vector4& plane, Vector3* out,
              Color* outColors) {
  // `out` must not be the same storage as `in`, because edges are still read after corners have
  // been written. The walk goes round the outline once, closing with the edge from the last corner
  // to the first, and returns 0 when nothing lies on the inner side.
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const int next = (i + 1) % count;
    const float da = glm::dot(Vector3(plane), in[i]) + plane.w;
    const float db = glm::dot(Vector3(plane), in[next]) + plane.w;
    const bool aIn = da >= 0.0f, bIn = db >= 0.0f;
    // The count test keeps writes inside the callers' kMaxPolygon arrays even if rounding were to
    // produce more crossings than a convex outline has.
    if (aIn && n < kMaxPolygon) {
      out[n] = in[i];
      outColors[n++] = inColors[i];
    }
    if (aIn != bIn && n < kMaxPolygon) {
      // The two distances lie on different sides of the plane, so the divisor is never zero. With
      // da = 1 and db = -3, t is 0.25 and the new corner sits a quarter of the way along the edge,
      // its colour mixed by the same amount.
      const float t = da / (da - db);
      out[n] = in[i] + (in[next] - in[i]) * t;
      outColors[n++] = math::Lerp(inColors[i], inColors[next], t);
    }
  }
  return n;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, SDL_Surface* target)
    : renderer_(renderer), target_(SurfaceRasteriser::Supports(target) ? target : nullptr) {
  ownRasteriser_ = target_ != nullptr;
  // SDL_ttf counts its starts: it lets go of FreeType after the last renderer's TTF_Quit.
  if (TTF_Init() == 0) {
    ttfStarted_ = true;
    fontPath_ = Fonts().regular;
    boldFontPath_ = Fonts().bold;
  }
}

// The cached backdrop lives in a surface for direct drawing and in a texture for SDL. Emptying the
// key forces a redraw after a switch: a real key holds at least the size and the clear colour, so
// it never equals an empty one.
void SceneRenderer::SetOwnRasteriser(bool on) {
  ownRasteriser_ = on && target_ != nullptr;
  lastBackdropKey_.clear();
}

SceneRenderer::~SceneRenderer() {
  for (auto& [key, cached] : texts_) {
    SDL_DestroyTexture(cached.texture);
    SDL_FreeSurface(cached.pixels);
  }
  for (auto& [key, entry] : spriteTextures_) SDL_DestroyTexture(entry.second);
  if (particleTexture_ != nullptr) SDL_DestroyTexture(particleTexture_);
  if (backdropTexture_ != nullptr) SDL_DestroyTexture(backdropTexture_);
  if (backdropSurface_ != nullptr) SDL_FreeSurface(backdropSurface_);
  for (auto& [key, font] : fonts_) {
    if (font != nullptr) TTF_CloseFont(font);
  }
  if (ttfStarted_) TTF_Quit();
}

// Reads the engine but does not touch the SDL renderer, which is why it can run on the game's
// thread while another thread draws. `into` is meant to be reused: its lists are emptied but keep
// their storage, so a steady scene settles into few allocations. Corner positions are in pixels of
// width x height, so the frame must be rendered at that size.
void SceneRenderer::Capture(Frame& into, int width, int height, bool withAdCard) {
  into.width = width;
  into.height = height;
  into.screenWidth = Screen::width();
  into.screenHeight = Screen::height();
  into.shapes.clear();
  into.geometry.Clear();
  into.backdrop.Clear();
  into.sprites.clear();
  into.uiCount = 0;
  into.adCard = HouseAdCard{};
  Camera* camera = Camera::main();
  into.camera = camera != nullptr;
  const Color background = camera != nullptr ? camera->backgroundColor() : Color::Black();
  into.clear = ToSdl(background);
  // The frame's base is opaque whatever alpha the camera's colour has, since there is nothing
  // underneath for it to show.
  into.clear.a = 255;
  // By now the lists have been emptied, so a frame of no size is still a valid one with nothing
  // from the previous capture in it.
  if (width <= 0 || height <= 0) return;
  if (camera != nullptr) {
    View view;
    const Transform& t = camera->transform();
    view.eye = t.position();
    // The inverse of the camera's rotation turns world directions into its own axes, after which z
    // is the distance ahead used for clipping, sorting and fog.
    view.toCamera = glm::inverse(t.rotation());
    view.tanHalf = std::tan(glm::radians(camera->fieldOfView()) * 0.5f);
    view.aspect = camera->aspect();
    // Projection divides by z, so the near distance is held at 0.01 or more even if the camera's
    // own is zero.
    view.nearZ = std::max(camera->nearClipPlane(), 0.01f);
    view.farZ = camera->farClipPlane();
    view.width = static_cast<float>(width);
    view.height = static_cast<float>(height);
    view.focal = view.height / (2.0f * view.tanHalf);
    view.fog = RenderSettings::fog();
    view.fogColor = RenderSettings::fogColor();

    CollectMeshes(view, into);
    CollectLines(view, into);
    CollectParticles(view, into);
    CollectSprites(view, into);
  }
  // The interface is collected without a camera too, so a menu shows over the plain clear colour.
  CollectInterface(into);
  if (withAdCard) {
    // Another kind of ad service may be current; the cast then gives null and the card stays as it
    // was reset above.
    if (auto* house = dynamic_cast<HouseAdService*>(&AdService::Current())) into.adCard = house->card();
  }
}

// Captures and renders in one go for a caller on the game's thread. The area is worked out first
// because the capture projects to its exact size.
void SceneRenderer::Draw(const SDL_Rect* viewport) {
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const SDL_Rect area = viewport != nullptr ? *viewport : SDL_Rect{0, 0, outW, outH};
  Capture(captured_, area.w, area.h);
  Render(captured_, viewport);
}

// The steps run in painting order: backdrop, sorted shapes, interface, card. Geometry is not
// rescaled here, so the viewport must have the frame's width and height; only the interface is
// scaled, from the screen size stored in the frame.
void SceneRenderer::Render(const Frame& frame, const SDL_Rect* viewport) {
  // The frame number is what cached texts are aged by, so it moves even when the viewport turns
  // out empty.
  ++frame_;
  drawnShapes_ = 0;
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  viewport_ = viewport != nullptr ? *viewport : SDL_Rect{0, 0, outW, outH};
  if (viewport_.w <= 0 || viewport_.h <= 0) return;
  SDL_RenderSetViewport(renderer_, viewport != nullptr ? &viewport_ : nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  sdlPending_ = false;
  // The drawing helpers read the frame through this pointer instead of taking it as a parameter.
  // It is valid only until the end of this call, so they must not be called from outside Render.
  drawing_ = &frame;

  // The textures the captured shapes name, made (or found) now.
  frameTextures_.clear();
  // Places in this list have to match the numbers Capture stored in the shapes: the particle dot
  // first, then the sprites in the order of frame.sprites. A null is pushed rather than skipped,
  // because leaving an entry out would shift the ones after it.
  frameTextures_.push_back(frame.camera ? ParticleTexture() : nullptr);
  for (const SpritePtr& sprite : frame.sprites) frameTextures_.push_back(TextureFor(sprite));
  shapes_.clear();
  for (const Shape& shape : frame.shapes) {
    SDL_Texture* texture = shape.texture == kNoTexture ? nullptr : frameTextures_[static_cast<size_t>(shape.texture)];
    shapes_.push_back({shape.depth, shape.order, shape.blend, texture, shape.first, shape.count});
  }
  DrawBackdrop(frame.clear);
  FlushShapes();

  // Interface rectangles are in screen units. A 1080-wide screen drawn into a 540-wide viewport
  // gives a scaleX of 0.5.
  DrawInterface(static_cast<float>(viewport_.w) / static_cast<float>(frame.screenWidth),
                static_cast<float>(viewport_.h) / static_cast<float>(frame.screenHeight), viewport_.h);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderFlush(renderer_);
  SDL_RenderSetViewport(renderer_, nullptr);
  // The card resets the viewport itself and uses the whole area, so it comes after the interface
  // and after the viewport has been put back.
  if (frame.adCard.visible) {
    DrawCard(frame.adCard, viewport, frame.screenWidth, frame.screenHeight);
    SDL_RenderFlush(renderer_);
  }
  drawing_ = nullptr;
}

// The rows limit only direct drawing. The SDL path ignores them and draws the batch in full, so
// FlushShapes must call that path with a single band or blended shapes would be added once per
// band.
void SceneRenderer::DrawTriangles(const Batch& batch, int fromRow, int toRow) {
  if (batch.count <= 0) return;
  // The indices count from the start of the frame's vertices, not the batch's, so both paths are
  // handed the whole vertex array.
  const int* indices = batch_.data() + batch.first;
  const Geometry& geometry = drawing_->geometry;
  if (Rasterised(batch.texture)) {
    // What SDL still holds lies underneath.
    if (sdlPending_) SDL_RenderFlush(renderer_);
    sdlPending_ = false;
    if (batch.texture == nullptr) {
      SurfaceRasteriser::FillTriangles(target_, viewport_, geometry.vertices.data(), indices, batch.count, batch.blend,
                                       fromRow, toRow);
    } else {
      // A textured batch on this path is made of particle dots; FlushShapes has already turned its
      // quads into rectangles in sparks_.
      SurfaceRasteriser::AddTexturedRects(target_, viewport_, sparks_.data() + batch.firstSpark, batch.sparks,
                                          particleAlpha_, kParticleTexels, fromRow, toRow);
    }
    return;
  }
  // SDL takes the blend mode of textured triangles from the texture and that of plain ones from
  // the renderer, so the right one of the two must be set.
  if (batch.texture != nullptr) SDL_SetTextureBlendMode(batch.texture, batch.blend);
  else SDL_SetRenderDrawBlendMode(renderer_, batch.blend);
  SDL_RenderGeometry(renderer_, batch.texture, geometry.vertices.data(), static_cast<int>(geometry.vertices.size()),
                     indices, batch.count);
  sdlPending_ = true;
}

// The clear colour and the gradient planes, drawn into a picture of their own whenever their
// corners or colours differ from the last time, and copied to the output every frame.
void SceneRenderer::DrawBackdrop(const SDL_Color& clear) {
  const Geometry& backdrop = drawing_->backdrop;
  // Three routes lead from here: painted directly band by band, painted once into a surface and
  // copied by band, or painted once into a texture and copied by SDL. The first two only set
  // backdropPending_ and leave the pixels to BackdropRows.
  if (ownRasteriser_ && !backdropCached_) {
    // Drawn straight into each band of the frame; no picture of its own to allocate and copy,
    // and no key to compare.
    ++backdropDraws_;
    // Mapped once to the target's pixel format here, since each band fills with the same value.
    backdropClear_ = SDL_MapRGBA(target_->format, clear.r, clear.g, clear.b, 255);
    backdropPending_ = true;
    return;
  }
  backdropKey_.clear();
  backdropKey_.push_back(static_cast<float>(viewport_.w));
  backdropKey_.push_back(static_cast<float>(viewport_.h));
  // Three packed bytes stay below 2^24, which a float holds exactly, so colours one level apart
  // still give different keys.
  backdropKey_.push_back(static_cast<float>((clear.r << 16) | (clear.g << 8) | clear.b));
  // Only triangles that reach the view change its pixels. Corners in view count at the half
  // pixels both rasterisers snap them to; corners outside count in steps of eight pixels, so the
  // camera sliding along the planes (which nudges far-off corners by fractions of a pixel) leaves
  // the picture as it is: such a nudge changes no colour in view by a whole level.
  const float w = static_cast<float>(viewport_.w), h = static_cast<float>(viewport_.h);
  for (size_t i = 0; i + 2 < backdrop.indices.size(); i += 3) {
    const SDL_Vertex* t[3] = {&backdrop.vertices[static_cast<size_t>(backdrop.indices[i])],
                              &backdrop.vertices[static_cast<size_t>(backdrop.indices[i + 1])],
                              &backdrop.vertices[static_cast<size_t>(backdrop.indices[i + 2])]};
    const float minX = std::min({t[0]->position.x, t[1]->position.x, t[2]->position.x});
    const float maxX = std::max({t[0]->position.x, t[1]->position.x, t[2]->position.x});
    const float minY = std::min({t[0]->position.y, t[1]->position.y, t[2]->position.y});
    const float maxY = std::max({t[0]->position.y, t[1]->position.y, t[2]->position.y});
    // A triangle wholly beyond one edge is left out of the key, so its movement does not cause a
    // redraw. The box test may keep one that misses the view diagonally, which costs a redraw at
    // worst.
    if (maxX < 0.0f || maxY < 0.0f || minX > w || minY > h) continue;
    for (const SDL_Vertex* v : t) {
      const float x = v->position.x, y = v->position.y;
      const bool inView = x >= -1.0f && y >= -1.0f && x <= w + 1.0f && y <= h + 1.0f;
      // The large offset keeps the two kinds of entry apart: x = 100.3 in view becomes 200, while
      // x = -500.4 becomes 10000000 - 63. Both are whole numbers that a float holds exactly.
      backdropKey_.push_back(inView ? std::floor(x * 2.0f) : 1.0e7f + std::floor(x / 8.0f));
      backdropKey_.push_back(inView ? std::floor(y * 2.0f) : 1.0e7f + std::floor(y / 8.0f));
      backdropKey_.push_back(static_cast<float>((v->color.r << 16) | (v->color.g << 8) | v->color.b));
      backdropKey_.push_back(static_cast<float>(v->color.a));
    }
  }
  const bool own = ownRasteriser_;
  // Only the surface's size is tested here. The texture needs no such test, because the viewport's
  // size leads the key and a change of it already makes the keys differ.
  const bool sized = own ? backdropSurface_ != nullptr && backdropSurface_->w == viewport_.w &&
                               backdropSurface_->h == viewport_.h
                         : backdropTexture_ != nullptr;
  if (!sized || backdropKey_ != lastBackdropKey_) {
    ++backdropDraws_;
    // Stored before the picture is made. If making it fails, `sized` is false next time and it is
    // tried again despite the equal key.
    lastBackdropKey_ = backdropKey_;
    if (own) {
      if (backdropSurface_ != nullptr && (backdropSurface_->w != viewport_.w || backdropSurface_->h != viewport_.h)) {
        SDL_FreeSurface(backdropSurface_);
        backdropSurface_ = nullptr;
      }
      if (backdropSurface_ == nullptr) {
        // It shares the target's format so that BackdropRows can copy rows as plain bytes.
        backdropSurface_ = SDL_CreateRGBSurfaceWithFormat(0, viewport_.w, viewport_.h, 32, target_->format->format);
      }
      if (backdropSurface_ != nullptr) {
        SDL_FillRect(backdropSurface_, nullptr, SDL_MapRGBA(backdropSurface_->format, clear.r, clear.g, clear.b, 255));
        const SDL_Rect whole{0, 0, viewport_.w, viewport_.h};
        SurfaceRasteriser::FillTriangles(backdropSurface_, whole, backdrop.vertices.data(), backdrop.indices.data(),
                                         static_cast<int>(backdrop.indices.size()), BackdropBlend());
      }
    } else {
      int tw = 0, th = 0;
      if (backdropTexture_ != nullptr) SDL_QueryTexture(backdropTexture_, nullptr, nullptr, &tw, &th);
      if (backdropTexture_ != nullptr && (tw != viewport_.w || th != viewport_.h)) {
        SDL_DestroyTexture(backdropTexture_);
        backdropTexture_ = nullptr;
      }
      if (backdropTexture_ == nullptr) {
        backdropTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             viewport_.w, viewport_.h);
      }
      if (backdropTexture_ != nullptr) {
        // The caller may already be drawing into a texture, so the current target is remembered
        // and put back rather than assuming the window.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, backdropTexture_);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        if (!backdrop.indices.empty()) {
          SDL_RenderGeometry(renderer_, nullptr, backdrop.vertices.data(), static_cast<int>(backdrop.vertices.size()),
                             backdrop.indices.data(), static_cast<int>(backdrop.indices.size()));
        }
        SDL_SetRenderTarget(renderer_, previous);
        // The viewport goes with the render target, so this frame's is set again; otherwise the
        // copy below and the shapes after it could land in the wrong place.
        SDL_RenderSetViewport(renderer_, &viewport_);
        // The picture is opaque all over, so copying it without blending gives the same result for
        // less work.
        SDL_SetTextureBlendMode(backdropTexture_, SDL_BLENDMODE_NONE);
      }
    }
  }
  if (own && backdropSurface_ != nullptr) {
    backdropPending_ = true;  // copied band by band with the shapes over it
    return;
  }
  if (backdropTexture_ != nullptr) {
    SDL_RenderCopy(renderer_, backdropTexture_, nullptr, nullptr);
  } else {
    // With no picture to copy, the clear colour alone is painted. A filled rectangle stays inside
    // the viewport, whereas SDL_RenderClear would wipe the whole target.
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderFillRect(renderer_, nullptr);
  }
  sdlPending_ = true;
}

// Clips a convex outline in camera space, projects it and appends it as a fan of triangles.
// Returns false, with `into` untouched, when less than a triangle is left. Fog is worked out at
// the corners after clipping, so a long face cut at the near plane is fogged by the distances
// really shown.
bool SceneRenderer::AddPolygon(const View& view, const Vector3* points, const Color* colors, int count, float guard,
                               Geometry& into) {
  // The side planes keep |x| <= gx * z and |y| <= gy * z. With a guard of 2, projected x runs from
  // -0.5 to 1.5 view widths, and y likewise in heights.
  const float gx = guard * view.tanHalf * view.aspect, gy = guard * view.tanHalf;
  // The near plane comes first: it removes points at or behind the eye, so that Project can divide
  // by z.
  const Vector4 planes[5] = {{0.0f, 0.0f, 1.0f, -view.nearZ},
                             {-1.0f, 0.0f, gx, 0.0f},
                             {1.0f, 0.0f, gx, 0.0f},
                             {0.0f, -1.0f, gy, 0.0f},
                             {0.0f, 1.0f, gy, 0.0f}};
  Vector3 buffers[2][kMaxPolygon];
  Color bufferColors[2][kMaxPolygon];
  const Vector3* from = points;
  const Color* fromColors = colors;
  int n = count;
  for (int k = 0; k < 5 && n >= 3; ++k) {
    // Passes write to the two buffers in turn, so each reads what the one before wrote and never
    // its own output; the first reads the caller's points. Once fewer than three corners are left
    // the loop stops.
    n = ClipPlane(from, fromColors, n, planes[k], buffers[k % 2], bufferColors[k % 2]);
    from = buffers[k % 2];
    fromColors = bufferColors[k % 2];
  }
  if (n < 3) return false;
  const int base = static_cast<int>(into.vertices.size());
  for (int i = 0; i < n; ++i) {
    const Color c = view.Fogged(fromColors[i], from[i].z);
    into.vertices.push_back({view.Project(from[i]), ToSdl(c), {0.0f, 0.0f}});
  }
  // Clipping a convex outline leaves it convex, so a fan from the first corner covers it: five
  // corners give the triangles 0-1-2, 0-2-3 and 0-3-4.
  for (int i = 1; i + 1 < n; ++i) {
    into.indices.push_back(base);
    into.indices.push_back(base + i);
    into.indices.push_back(base + i + 1);
  }
  return true;
}

// `shape` is a copy with depth and blend filled in; this adds the index range. If the outline is
// clipped away no shape is queued, and the geometry has not grown either.
void SceneRenderer::AddShape(const View& view, const Vector3* points, const Color* colors, int count, Shape shape,
                             Frame& frame) {
  Geometry& geometry = frame.geometry;
  shape.first = static_cast<int>(geometry.indices.size());
  if (!AddPolygon(view, points, colors, count, kGuardBand, geometry)) return;
  shape.count = static_cast<int>(geometry.indices.size()) - shape.first;
  // Opaque shapes overwrite: no blending to pay for.
  if (shape.blend == SDL_BLENDMODE_BLEND && shape.texture == kNoTexture) {
    // Alpha is tested after conversion to bytes, so 0.999 counts as opaque because it rounds to
    // 255. Additive shapes are left alone, since overwriting would lose the light beneath them.
    bool opaque = true;
    for (int i = shape.first; i < shape.first + shape.count && opaque; ++i) {
      opaque = geometry.vertices[static_cast<size_t>(geometry.indices[static_cast<size_t>(i)])].color.a == 255;
    }
    if (opaque) shape.blend = SDL_BLENDMODE_NONE;
  }
  frame.shapes.push_back(shape);
}

// The corners must go round the outline, so that 0 and 2 are opposite: the fan relies on it, and
// so does FlushShapes when it rebuilds a rectangle from those two. No clipping happens here;
// callers make sure the quad lies in front of the near plane.
void SceneRenderer::AddScreenQuad(const SDL_FPoint (&corners)[4], const SDL_Color& color, Shape shape, Frame& frame,
                                  const SDL_FPoint (*uv)[4]) {
  Geometry& geometry = frame.geometry;
  const int base = static_cast<int>(geometry.vertices.size());
  for (int i = 0; i < 4; ++i) {
    geometry.vertices.push_back({corners[i], color, uv != nullptr ? (*uv)[i] : SDL_FPoint{0.0f, 0.0f}});
  }
  shape.first = static_cast<int>(geometry.indices.size());
  const int fan[6] = {0, 1, 2, 0, 2, 3};
  for (int i : fan) geometry.indices.push_back(base + i);
  shape.count = 6;
  frame.shapes.push_back(shape);
}

void SceneRenderer::CollectMeshes(const View& view, Frame& frame) {
  // Corner i has x from bit 0, y from bit 1, z from bit 2; faces list corners in winding order.
  static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                   {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  const int topId = Material::PropertyId("_ColorTop");
  const int bottomId = Material::PropertyId("_ColorBottom");
  for (const MeshRenderer* mesh : RenderList<MeshRenderer>::All()) {
    // sharedMaterial is followed without a null test below, so visibility must be checked before
    // it.
    if (!mesh->isVisible()) continue;
    const Material& material = *mesh->sharedMaterial();
    const bool gradient = IsGradient(material);
    Color bottom = gradient ? material.GetColor(bottomId) : material.color();
    Color top = gradient ? material.GetColor(topId) : bottom;
    if (IsUnset(bottom) && IsUnset(top)) bottom = top = kFallbackMeshColor;

    const Matrix4 toWorld = mesh->transform().localToWorldMatrix();
    const Vector3 size = mesh->size();
    const Vector3 center = Vector3(toWorld * Vector4(mesh->offset(), 1.0f));
    const Vector3 centerCam = view.ToCamera(center);
    // Only the centre is compared with the far distance, so a mesh appears or vanishes as a whole
    // and is not cut there.
    if (centerCam.z > view.farZ) continue;

    Shape shape;
    // A box's faces share the depth of its centre, so they stay together in the sort. Faces turned
    // towards the eye do not overlap on a convex box, so their order among themselves does not
    // matter.
    shape.depth = centerCam.z;
    shape.blend = BlendOf(mesh->sharedMaterial());

    // A quad is seen from both sides and is not shaded, unlike the faces of a box. Its offset and
    // size are applied in local space, before the object's scale and rotation.
    if (mesh->mesh() == MeshKind::Quad) {
      Vector3 cam[4];
      Color colors[4];
      const float xs[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, ys[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
      for (int i = 0; i < 4; ++i) {
        const Vector3 local = mesh->offset() + Vector3(xs[i] * size.x, ys[i] * size.y, 0.0f);
        cam[i] = view.ToCamera(Vector3(toWorld * Vector4(local, 1.0f)));
        colors[i] = ys[i] > 0.0f ? top : bottom;
      }
      // Gradient quads are the backdrop, behind everything else.
      if (gradient) AddPolygon(view, cam, colors, 4, kGuardBand, frame.backdrop);
      else AddShape(view, cam, colors, 4, shape, frame);
      continue;
    }

    // Corners are kept in world space for facing and light, and in camera space for clipping. A
    // box partly behind the camera goes on, because AddPolygon cuts its faces at the near plane.
    Vector3 world[8];
    for (int i = 0; i < 8; ++i) {
      const Vector3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
      world[i] = Vector3(toWorld * Vector4(mesh->offset() + sign * size, 1.0f));
    }
    // A box that lies entirely behind the camera has nothing to draw.
    bool anyInFront = false;
    Vector3 cam[8];
    for (int i = 0; i < 8; ++i) {
      cam[i] = view.ToCamera(world[i]);
      anyInFront = anyInFront || cam[i].z >= view.nearZ;
    }
    if (!anyInFront) continue;

    for (const auto& face : kFaces) {
      const Vector3 faceCenter = (world[face[0]] + world[face[1]] + world[face[2]] + world[face[3]]) * 0.25f;
      // Neighbouring corners in kFaces differ in one bit, so 0-1 and 0-3 are two edges of the face
      // and their cross product is perpendicular to it.
      Vector3 normal = glm::cross(world[face[1]] - world[face[0]], world[face[3]] - world[face[0]]);
      const float length = glm::length(normal);
      if (length < 1e-9f) continue;  // scaled flat
      normal /= length;
      // The normal is turned away from the box's centre rather than trusted from the winding, so a
      // negative scale, which mirrors the corners, still lights and hides the right faces.
      if (glm::dot(normal, faceCenter - center) < 0.0f) normal = -normal;
      // Faces seen from behind or edge-on are dropped. From inside a box this drops its faces too,
      // so a camera within one sees through it.
      if (glm::dot(normal, view.eye - faceCenter) <= 0.0f) continue;
      // Both vectors have length 1, so the shade runs from 0.4, facing away from the light, to
      // 1.0, facing it; colours are darkened but never brightened.
      const float shade = 0.7f + 0.3f * glm::dot(normal, kLight);
      Vector3 points[4];
      Color colors[4];
      for (int k = 0; k < 4; ++k) {
        points[k] = cam[face[k]];
        // Bit 1 of the corner number is its y, so upper corners take the top colour even where a
        // face joins both.
        colors[k] = Shaded((face[k] & 2) ? top : bottom, shade);
      }
      AddShape(view, points, colors, 4, shape, frame);
    }
  }
}

// Each segment becomes a flat ribbon quad in screen space, so its width always faces the viewer.
// The camera and screen arrays live in the frame to reuse their storage between lines and
// captures.
void SceneRenderer::CollectLines(const View& view, Frame& frame) {
  std::vector<Vector3>& cam = frame.lineCamera;
  std::vector<SDL_FPoint>& screen = frame.lineScreen;
  Geometry& geometry = frame.geometry;
  for (const LineRenderer* line : RenderList<LineRenderer>::All()) {
    const int n = line->positionCount();
    if (!line->isActiveAndEnabled() || n < 2) continue;
    Color start = line->startColor(), end = line->endColor();
    if (IsUnset(start) && IsUnset(end)) start = end = kFallbackGlowColor;
    const SDL_BlendMode blend = BlendOf(line->sharedMaterial());
    cam.resize(static_cast<size_t>(n));
    screen.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      cam[i] = view.ToCamera(line->WorldPosition(i));
      // Points behind the near plane get no screen position; their entry may hold a value from an
      // earlier line and must not be read without asking inFront.
      if (cam[i].z >= view.nearZ) screen[i] = view.Project(cam[i]);
    }
    auto inFront = [&](int i) { return i >= 0 && i < n && cam[i].z >= view.nearZ; };
    // Each point's sideways offset follows the average of its two segments, so bends stay joined.
    auto side = [&](int i) {
      SDL_FPoint d{0.0f, 0.0f};
      for (int j : {i - 1, i + 1}) {
        if (!inFront(j)) continue;
        // The sign makes both differences point along the line, from i - 1 to i and from i to i +
        // 1. A line going right and then down on screen sums to (1, 1), and turned a quarter this
        // gives about (-0.71, 0.71) for the joint.
        const float sign = j < i ? 1.0f : -1.0f;
        float dx = (screen[i].x - screen[j].x) * sign, dy = (screen[i].y - screen[j].y) * sign;
        const float len = std::sqrt(dx * dx + dy * dy);
        if (len > 1e-4f) d.x += dx / len, d.y += dy / len;
      }
      const float len = std::sqrt(d.x * d.x + d.y * d.y);
      // Opposite directions cancel when a line doubles back on itself. No offset is returned then,
      // which pinches the ribbon at that point instead of dividing by zero.
      if (len < 1e-4f) return SDL_FPoint{0.0f, 0.0f};
      return SDL_FPoint{-d.y / len, d.x / len};
    };
    auto across = [](const SDL_FPoint& from, const SDL_FPoint& to) {
      const float dx = to.x - from.x, dy = to.y - from.y;
      const float len = std::sqrt(dx * dx + dy * dy);
      return len < 1e-4f ? SDL_FPoint{0.0f, 0.0f} : SDL_FPoint{-dy / len, dx / len};
    };
    for (int i = 0; i + 1 < n; ++i) {
      const bool aIn = inFront(i), bIn = inFront(i + 1);
      if (!aIn && !bIn) continue;
      Vector3 pa = cam[i], pb = cam[i + 1];
      // Colour and width follow the point's number, not the length travelled: the middle of five
      // points is at 0.5 wherever it lies. At least two points are guaranteed, so n - 1 is not
      // zero.
      float ta = static_cast<float>(i) / static_cast<float>(n - 1);
      float tb = static_cast<float>(i + 1) / static_cast<float>(n - 1);
      SDL_FPoint a = screen[i], b = screen[i + 1];
      SDL_FPoint sa{}, sb{};
      if (aIn && bIn) {
        sa = side(i);
        sb = side(i + 1);
      } else {
        // A segment through the near plane is cut there rather than dropped, so a line running
        // past the camera reaches the edge of the view.
        const float cut = (view.nearZ - pa.z) / (pb.z - pa.z);
        const Vector3 at = pa + (pb - pa) * cut;
        const float tAt = ta + (tb - ta) * cut;
        if (aIn) {
          pb = at, tb = tAt, b = view.Project(at);
        } else {
          pa = at, ta = tAt, a = view.Project(at);
        }
        // The hidden end has no screen position for `side` to average, so both ends take the
        // offset of the cut segment alone.
        sa = sb = across(a, b);
      }
      // Half a pixel to each side is the least, so a distant line stays about a pixel wide instead
      // of breaking up.
      const float ha = std::max(line->WidthAt(ta) * view.focal / pa.z * 0.5f, 0.5f);
      const float hb = std::max(line->WidthAt(tb) * view.focal / pb.z * 0.5f, 0.5f);
      const SDL_FPoint corners[4] = {{a.x + sa.x * ha, a.y + sa.y * ha},
                                     {b.x + sb.x * hb, b.y + sb.y * hb},
                                     {b.x - sb.x * hb, b.y - sb.y * hb},
                                     {a.x - sa.x * ha, a.y - sa.y * ha}};
      const SDL_Color ca = ToSdl(view.Fogged(math::Lerp(start, end, ta), pa.z));
      const SDL_Color cb = ToSdl(view.Fogged(math::Lerp(start, end, tb), pb.z));
      Shape shape;
      // Segments are sorted one by one, so a long line can pass behind one object and in front of
      // another.
      shape.depth = (pa.z + pb.z) * 0.5f;
      shape.blend = blend;
      const int base = static_cast<int>(geometry.vertices.size());
      geometry.vertices.push_back({corners[0], ca, {0, 0}});
      geometry.vertices.push_back({corners[1], cb, {0, 0}});
      geometry.vertices.push_back({corners[2], cb, {0, 0}});
      geometry.vertices.push_back({corners[3], ca, {0, 0}});
      shape.first = static_cast<int>(geometry.indices.size());
      for (int k : {0, 1, 2, 0, 2, 3}) geometry.indices.push_back(base + k);
      shape.count = 6;
      frame.shapes.push_back(shape);
    }
  }
}

void SceneRenderer::CollectParticles(const View& view, Frame& frame) {
  static const SDL_FPoint kUv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  for (const ParticleSystem* system : RenderList<ParticleSystem>::All()) {
    if (!system->isActiveAndEnabled() || system->particleCount() == 0) continue;
    for (const Particle& particle : system->particles()) {
      const Vector3 p = view.ToCamera(system->WorldPosition(particle));
      // Unlike polygons and lines, a particle is not cut at the near plane; its centre alone
      // decides, which also keeps the division by p.z valid.
      if (p.z < view.nearZ || p.z > view.farZ) continue;
      Color c = particle.color;
      if (c.r == 0.0f && c.g == 0.0f && c.b == 0.0f) {
        // Never coloured: white, fading as it ages.
        const float life = particle.startLifetime > 0.0f ? particle.remainingLifetime / particle.startLifetime : 1.0f;
        // An alpha set on the particle is kept and only a zero one is replaced. With 0.5 left of a
        // lifetime of 2, the fallback's alpha is taken at a quarter.
        c = kFallbackGlowColor.WithAlpha(c.a > 0.0f ? c.a : kFallbackGlowColor.a * math::Clamp01(life));
      }
      // Additive light fades out in fog rather than turning fog-coloured.
      c.a *= 1.0f - view.FogAt(p.z);
      if (c.a <= 0.0f) continue;
      const SDL_FPoint s = view.Project(p);
      // Half the width in pixels, at least 1, so a far spark still covers two pixels across rather
      // than flickering between pixel centres.
      const float h = std::max(particle.size * view.focal / p.z * 0.5f, 1.0f);
      // Dots wholly outside the view are dropped here, since AddScreenQuad does not clip and each
      // one would otherwise be sorted and drawn for nothing.
      if (s.x + h < 0.0f || s.y + h < 0.0f || s.x - h > view.width || s.y - h > view.height) continue;
      const SDL_FPoint corners[4] = {{s.x - h, s.y - h}, {s.x + h, s.y - h}, {s.x + h, s.y + h}, {s.x - h, s.y + h}};
      Shape shape;
      shape.depth = p.z;
      shape.blend = SDL_BLENDMODE_ADD;
      shape.texture = kParticleDot;
      AddScreenQuad(corners, ToSdl(c), shape, frame, &kUv);
    }
  }
}

void SceneRenderer::CollectSprites(const View& view, Frame& frame) {
  static const SDL_FPoint kUv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  for (const SpriteRenderer* sprite : RenderList<SpriteRenderer>::All()) {
    if (!sprite->isActiveAndEnabled()) continue;
    const Transform& t = sprite->transform();
    const Vector3 p = view.ToCamera(t.position());
    if (p.z < view.nearZ || p.z > view.farZ) continue;
    Color c = sprite->color();
    // Added light has to fade with fog, because fog-coloured light would brighten the fog; an
    // ordinary sprite takes on the fog's colour and keeps its alpha.
    if (sprite->additive()) c.a *= 1.0f - view.FogAt(p.z);
    else c = view.Fogged(c, p.z);
    if (c.a <= 0.0f) continue;
    const Vector3 scale = t.lossyScale();
    const SDL_FPoint s = view.Project(p);
    // Only the scale is used and the object's rotation is not, so world sprites stand upright
    // facing the camera. The absolute value lets a negative scale keep its size without mirroring
    // the picture.
    const float hx = std::fabs(sprite->size().x * scale.x) * view.focal / p.z * 0.5f;
    const float hy = std::fabs(sprite->size().y * scale.y) * view.focal / p.z * 0.5f;
    if (hx <= 0.0f || hy <= 0.0f) continue;
    const SDL_FPoint corners[4] = {{s.x - hx, s.y - hy}, {s.x + hx, s.y - hy}, {s.x + hx, s.y + hy}, {s.x - hx, s.y + hy}};
    Shape shape;
    shape.depth = p.z;
    // The sorting order decides only between shapes at exactly the same depth; a nearer sprite
    // covers a farther one whatever their orders are.
    shape.order = sprite->sortingOrder();
    shape.blend = sprite->additive() ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    // A sprite without usable pixels becomes a plain rectangle in its colour, with no texture
    // coordinates.
    shape.texture = SpriteTexture(sprite->sprite(), frame);
    AddScreenQuad(corners, ToSdl(c), shape, frame, shape.texture != kNoTexture ? &kUv : nullptr);
  }
}

void SceneRenderer::BackdropRows(int fromRow, int toRow) {
  SDL_Rect bounds{0, 0, target_->w, target_->h}, area;
  if (SDL_IntersectRect(&viewport_, &bounds, &area) == SDL_FALSE) return;
  // Rows count from the viewport's top and are then cut to the target. With the viewport at y =
  // 100, the band 64 to 128 covers target rows 164 to 228.
  const int first = std::max(area.y, viewport_.y + fromRow), last = std::min(area.y + area.h, viewport_.y + toRow);
  if (first >= last) return;
  if (!backdropCached_) {
    SDL_Rect band{area.x, first, area.w, last - first};
    SDL_FillRect(target_, &band, backdropClear_);
    const Geometry& backdrop = drawing_->backdrop;
    SurfaceRasteriser::FillTriangles(target_, viewport_, backdrop.vertices.data(), backdrop.indices.data(),
                                     static_cast<int>(backdrop.indices.size()), BackdropBlend(), fromRow, toRow);
    return;
  }
  // Unlocking is done only if a lock was really taken here.
  const bool locked = SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) == 0;
  const size_t rowBytes = static_cast<size_t>(area.w) * 4;
  for (int y = first; y < last; ++y) {
    // The picture starts at the viewport's corner, so when the viewport hangs over the target's
    // left or top edge the hidden columns and rows are skipped in the source as well.
    const auto* from = static_cast<const uint8_t*>(backdropSurface_->pixels) +
                       static_cast<ptrdiff_t>(y - viewport_.y) * backdropSurface_->pitch +
                       static_cast<ptrdiff_t>(area.x - viewport_.x) * 4;
    auto* to = static_cast<uint8_t*>(target_->pixels) + static_cast<ptrdiff_t>(y) * target_->pitch +
               static_cast<ptrdiff_t>(area.x) * 4;
    std::memcpy(to, from, rowBytes);
  }
  if (locked) SDL_UnlockSurface(target_);
}

// Opaque planes blend to their own colours: writing them is the same and cheaper.
SDL_BlendMode SceneRenderer::BackdropBlend() const {
  // An empty backdrop counts as opaque, which does no harm as there are no triangles to draw.
  const std::vector<SDL_Vertex>& vertices = drawing_->backdrop.vertices;
  const bool opaque = std::all_of(vertices.begin(), vertices.end(),
                                  [](const SDL_Vertex& v) { return v.color.a == 255; });
  return opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

void SceneRenderer::FlushShapes() {
  // Shapes were added in the order of their indices, so `first` keeps equal ones in that order
  // without the buffer a stable sort would allocate.
  const Geometry& geometry = drawing_->geometry;
  // Far to near lets nearer shapes paint over farther ones; at equal depth a higher order lands
  // later and so on top.
  std::sort(shapes_.begin(), shapes_.end(), [](const Queued& a, const Queued& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.order != b.order) return a.order < b.order;
    return a.first < b.first;
  });
  batch_.clear();
  batches_.clear();
  sparks_.clear();
  bool allOurs = ownRasteriser_;
  size_t i = 0;
  while (i < shapes_.size()) {
    const Queued& head = shapes_[i];
    Batch batch{head.blend, head.texture, static_cast<int>(batch_.size()), 0, static_cast<int>(sparks_.size()), 0};
    size_t j = i;
    // Only neighbours in the sorted list are joined, so batching saves draw calls without changing
    // what covers what. Two runs with the same blend and texture stay apart when something else
    // lies between them.
    for (; j < shapes_.size() && shapes_[j].blend == head.blend && shapes_[j].texture == head.texture; ++j) {
      batch_.insert(batch_.end(), geometry.indices.begin() + shapes_[j].first,
                    geometry.indices.begin() + shapes_[j].first + shapes_[j].count);
    }
    batch.count = static_cast<int>(batch_.size()) - batch.first;
    if (Rasterised(head.texture) && head.texture != nullptr) {
      // Sparks: upright quads of six indices, corners 0 and 2 opposite. Added light is the
      // same in any order, so they go top to bottom rather than far to near.
      for (int k = batch.first; k + 5 < batch.first + batch.count; k += 6) {
        const SDL_Vertex& a = geometry.vertices[static_cast<size_t>(batch_[static_cast<size_t>(k)])];
        const SDL_Vertex& c = geometry.vertices[static_cast<size_t>(batch_[static_cast<size_t>(k + 2)])];
        // Corner 0 is the upper left and corner 2 the lower right, so their difference is the
        // size. One colour is enough, as AddScreenQuad gives the four corners the same.
        sparks_.push_back({{a.position.x, a.position.y, c.position.x - a.position.x, c.position.y - a.position.y},
                           a.color});
      }
      std::sort(sparks_.begin() + batch.firstSpark, sparks_.end(),
                [](const SurfaceRasteriser::TexturedRect& a, const SurfaceRasteriser::TexturedRect& b) {
                  return a.rect.y < b.rect.y;
                });
      batch.sparks = static_cast<int>(sparks_.size()) - batch.firstSpark;
    }
    allOurs = allOurs && Rasterised(head.texture);
    batches_.push_back(batch);
    drawnShapes_ += static_cast<int>(j - i);
    i = j;
  }
  // With every shape ours, the frame is drawn a band of rows at a time, backdrop first: the
  // band stays in the cache while all its shapes land on it. Each pixel still sees the same
  // shapes in the same order.
  constexpr int kBandRows = 64;
  // A single batch left to SDL forces one step over the full height, because SDL's path cannot be
  // limited to rows. Otherwise a view 200 rows high is done as 0-64, 64-128, 128-192 and 192-200.
  const int rows = viewport_.h, step = allOurs ? kBandRows : rows;
  for (int from = 0; from < rows; from += step) {
    const int to = std::min(from + step, rows);
    if (backdropPending_) BackdropRows(from, to);
    for (const Batch& batch : batches_) DrawTriangles(batch, from, to);
  }
  backdropPending_ = false;
}

// One 32-bit value is needed per pixel. Checking the length against the size keeps the texture
// upload and BlendPicture from reading past the end of the data; surplus values are allowed.
bool SceneRenderer::HasPixels(const SpritePtr& sprite) {
  return sprite != nullptr && !sprite->rgba.empty() && sprite->width > 0 && sprite->height > 0 &&
         sprite->rgba.size() >= static_cast<size_t>(sprite->width) * static_cast<size_t>(sprite->height);
}

// Returns a number rather than a texture, so that a capture needs no renderer. A sprite used twice
// gets the same number, which lets its shapes share a batch, and the frame's own reference keeps
// it alive until it is drawn.
int SceneRenderer::SpriteTexture(const SpritePtr& sprite, Frame& frame) {
  if (!HasPixels(sprite)) return kNoTexture;
  for (size_t i = 0; i < frame.sprites.size(); ++i) {
    if (frame.sprites[i] == sprite) return kFirstSprite + static_cast<int>(i);
  }
  frame.sprites.push_back(sprite);
  return kFirstSprite + static_cast<int>(frame.sprites.size()) - 1;
}

// The cache is looked up by address but holds only a weak reference, so it does not keep a sprite
// alive. A failed creation is not remembered and is tried again at the next use.
SDL_Texture* SceneRenderer::TextureFor(const SpritePtr& sprite) {
  if (!HasPixels(sprite)) return nullptr;
  auto found = spriteTextures_.find(sprite.get());
  if (found != spriteTextures_.end()) {
    // The same address may belong to a newer sprite once the old one is gone.
    if (found->second.first.lock() == sprite) return found->second.second;
    SDL_DestroyTexture(found->second.second);
    spriteTextures_.erase(found);
  }
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, sprite->width, sprite->height);
  if (texture == nullptr) return nullptr;
  SDL_UpdateTexture(texture, nullptr, sprite->rgba.data(), sprite->width * 4);
  spriteTextures_.emplace(sprite.get(), std::make_pair(std::weak_ptr<const Sprite>(sprite), texture));
  return texture;
}

// A soft white dot: particles read as sparks rather than squares.
SDL_Texture* SceneRenderer::ParticleTexture() {
  // Fills two copies: the texture for SDL and particleAlpha_ for direct drawing. Render calls this
  // before any particle is drawn, since DrawTriangles reads particleAlpha_ without checking that
  // it has been filled.
  if (particleTexture_ != nullptr) return particleTexture_;
  constexpr int kSize = kParticleTexels;
  uint32_t pixels[kSize * kSize];
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / (kSize * 0.5f) - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / (kSize * 0.5f) - 1.0f;
      const float falloff = math::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
      // The square root keeps the middle broad: halfway out the falloff is 0.5 but the alpha is
      // 180, not 128. It reaches zero at the edge, so the square's corners are invisible.
      const auto alpha = static_cast<uint32_t>(std::lround(std::sqrt(falloff) * 255.0f));
      pixels[y * kSize + x] = 0xFFFFFF00u | alpha;
      particleAlpha_[y * kSize + x] = static_cast<unsigned char>(alpha);
    }
  }
  particleTexture_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
  if (particleTexture_ != nullptr) SDL_UpdateTexture(particleTexture_, nullptr, pixels, kSize * 4);
  return particleTexture_;
}

TTF_Font* SceneRenderer::FontOfSize(int pixels, bool bold) {
  auto found = fonts_.find({bold, pixels});
  if (found != fonts_.end()) return found->second;
  TTF_Font* font = TTF_OpenFont((bold ? boldFontPath_ : fontPath_).c_str(), pixels);
  fonts_.emplace(std::make_pair(bold, pixels), font);
  return font;
}

const SceneRenderer::CachedText* SceneRenderer::TextTexture(const std::string& text, int pixels, bool bold,
                                                            int wrapWidth, int column) {
  // One key buffer for every lookup, so that a label already drawn costs no allocation.
  std::string& key = textKey_;
  key.clear();
  char head[48];
  std::snprintf(head, sizeof head, "%d%c%d/%d|", pixels, bold ? 'b' : 'n', wrapWidth, column);
  key += head;
  key += text;
  auto found = texts_.find(key);
  if (found != texts_.end()) {
    found->second.usedFrame = frame_;
    return &found->second;
  }
  TTF_Font* font = ttfStarted_ ? FontOfSize(pixels, bold) : nullptr;
  if (font == nullptr) return nullptr;
  // Each line of a wrapped label sits as the label is aligned, not always flush left.
  TTF_SetFontWrappedAlign(font, column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                            : (column == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_LEFT));
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(std::max(wrapWidth, 0)));
  if (surface == nullptr) return nullptr;
  CachedText cached;
  cached.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  cached.width = surface->w;
  cached.height = surface->h;
  cached.usedFrame = frame_;
  if (cached.texture == nullptr) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  cached.pixels = surface;
  SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
  return &texts_.emplace(key, cached).first->second;
}

void SceneRenderer::CollectInterface(Frame& frame) {
  frame.uiList.clear();
  BuildUiDrawList(frame.uiList);
  for (const UiDrawItem& item : frame.uiList) {
    const Color color = item.image != nullptr ? item.image->color() : item.label->color();
    // The test is on the rounded byte, so an item too faint to change a pixel is left out along
    // with a fully transparent one.
    if (ToSdl(color).a == 0) continue;
    if (item.label != nullptr && item.label->text().empty()) continue;
    // Items past the count keep their strings' storage, so a label already seen costs no allocation.
    if (frame.uiCount == frame.ui.size()) frame.ui.emplace_back();
    UiItem& to = frame.ui[frame.uiCount++];
    to.rect = item.rect;
    to.clipped = item.clipped;
    to.clip = item.clip;
    to.color = color;
    to.image = item.image != nullptr;
    if (to.image) {
      const Image& image = *item.image;
      to.filled = image.type == Image::Type::Filled;
      to.horizontal = image.fillMethod == Image::FillMethod::Horizontal;
      to.fillAmount = image.fillAmount();
      to.sprite = image.sprite();
      to.text.clear();
    } else {
      const TextLabel& label = *item.label;
      // The slot may have held an image last time; its sprite is released now, while the string's
      // storage is kept for reuse.
      to.sprite.reset();
      to.text.assign(label.text());
      to.fontSize = label.fontSize;
      to.scaleY = item.scale.y;
      to.wrap = label.wrap;
      to.bold = label.fontStyle == FontStyle::Bold;
      // Stored as a number that DrawInterface splits into a column (% 3) and a row (/ 3), so the
      // enum must list its nine places row by row.
      to.alignment = static_cast<int>(label.alignment);
    }
  }
  // Pictures the list no longer shows are not held on to.
  for (size_t i = frame.uiCount; i < frame.ui.size(); ++i) frame.ui[i].sprite.reset();
}

void SceneRenderer::DrawInterface(float scaleX, float scaleY, int outputHeight) {
  // Screen rectangles have y going up from the bottom, SDL's go down from the top. At scale 1 and
  // height 720, a rectangle at y = 100 that is 50 high has its top at 720 - 150 = 570.
  auto toSdl = [&](const Rect& r) {
    return SDL_FRect{r.x * scaleX, static_cast<float>(outputHeight) - r.yMax() * scaleY, r.width * scaleX,
                     r.height * scaleY};
  };
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (size_t index = 0; index < drawing_->uiCount; ++index) {
    const UiItem& item = drawing_->ui[index];
    if (item.clipped) {
      const SDL_FRect c = toSdl(item.clip);
      const SDL_Rect clip{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
                          static_cast<int>(std::ceil(c.w)), static_cast<int>(std::ceil(c.h))};
      // An empty clip hides the item altogether, so it is skipped rather than handed to SDL.
      if (clip.w <= 0 || clip.h <= 0) continue;
      SDL_RenderSetClipRect(renderer_, &clip);
    } else {
      SDL_RenderSetClipRect(renderer_, nullptr);
    }
    SDL_FRect r = toSdl(item.rect);
    if (item.image) {
      const SDL_Color c = ToSdl(item.color);
      float u1 = 1.0f, v0 = 0.0f;
      if (item.filled) {
        const float fill = math::Clamp01(item.fillAmount);
        if (item.horizontal) {
          r.w *= fill;
          u1 = fill;
        } else {
          // A vertical fill grows from the bottom. At 0.25 a 100-pixel-high picture moves down 75
          // and shows the lowest quarter; with a 64-row sprite, `source` starts at row 48 and is
          // 16 rows high.
          r.y += r.h * (1.0f - fill);
          r.h *= fill;
          v0 = 1.0f - fill;
        }
      }
      if (r.w <= 0.0f || r.h <= 0.0f) continue;
      if (SDL_Texture* texture = TextureFor(item.sprite)) {
        const auto& sprite = *item.sprite;
        const SDL_Rect source{0, static_cast<int>(std::lround(v0 * static_cast<float>(sprite.height))),
                              std::max(1, static_cast<int>(std::lround(u1 * static_cast<float>(sprite.width)))),
                              std::max(1, static_cast<int>(std::lround((1.0f - v0) * static_cast<float>(sprite.height))))};
        // Sprites hold 0xRRGGBBAA.
        const SurfaceRasteriser::Picture picture{sprite.rgba.data(), sprite.width, 24, 16, 8, 0};
        // BlendIntoTarget knows nothing of the clip rectangle, so clipped items have to go through
        // SDL.
        if (!item.clipped && BlendIntoTarget(r, picture, source, c)) continue;
        // An upright picture: a plain copy, which SDL's software renderer blits row by row
        // instead of going through its triangle path.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_RenderCopyF(renderer_, texture, &source, &r);
      } else {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &r);
      }
      sdlPending_ = true;
      continue;
    }
    if (!hasFont()) continue;
    const SDL_Color c = ToSdl(item.color);
    const int pixels = static_cast<int>(std::lround(item.fontSize * item.scaleY * scaleY));
    if (pixels <= 0) continue;
    // Zero means no wrapping to TextTexture, so a very narrow label asks for a width of 1 instead.
    const int wrapWidth = item.wrap ? std::max(1, static_cast<int>(r.w)) : 0;
    const int column = item.alignment % 3, row = item.alignment / 3;
    const CachedText* text = TextTexture(item.text, pixels, item.bold, wrapWidth, column);
    if (text == nullptr) continue;
    const float w = static_cast<float>(text->width), h = static_cast<float>(text->height);
    // Half the spare room times the column or row gives none, half or all of it: a text 80 wide in
    // a box of 200 is moved by 0, 60 or 120. A text larger than its box gives negative room and
    // sticks out accordingly.
    SDL_FRect dst{r.x + (r.w - w) * 0.5f * static_cast<float>(column), r.y + (r.h - h) * 0.5f * static_cast<float>(row),
                  w, h};
    if (!item.clipped && text->pixels->format->BytesPerPixel == 4) {
      const SDL_PixelFormat& f = *text->pixels->format;
      // The shifts come from the surface's own format, since SDL_ttf's channel order need not
      // match the sprites'. The picture's row length is in pixels, hence the pitch divided by 4.
      const SurfaceRasteriser::Picture picture{static_cast<const uint32_t*>(text->pixels->pixels),
                                               text->pixels->pitch / 4, f.Rshift, f.Gshift, f.Bshift, f.Ashift};
      if (BlendIntoTarget(dst, picture, SDL_Rect{0, 0, text->width, text->height}, c)) continue;
    }
    SDL_SetTextureColorMod(text->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(text->texture, c.a);
    SDL_RenderCopyF(renderer_, text->texture, nullptr, &dst);
    sdlPending_ = true;
  }
  // Texts not shown last frame are let go, so a changing score does not pile up textures.
  for (auto it = texts_.begin(); it != texts_.end();) {
    // One frame of grace is needed for the card's texts, which are drawn after this sweep: used in
    // frame 7, they are still kept when frame 8 gets here, and then used again.
    if (it->second.usedFrame + 1 < frame_) {
      SDL_DestroyTexture(it->second.texture);
      SDL_FreeSurface(it->second.pixels);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

// Writes the picture straight into the target, or returns false having drawn nothing, in which
// case the caller uses SDL. The rectangle must lie fully inside the viewport, and the viewport
// inside the target.
bool SceneRenderer::BlendIntoTarget(const SDL_FRect& to, const SurfaceRasteriser::Picture& picture,
                                    const SDL_Rect& source, const SDL_Color& tint) {
  if (!ownRasteriser_ || picture.pixels == nullptr) return false;
  // Whole pixels as SDL's copy places them: corner and size cut to integers.
  const SDL_Rect rect{static_cast<int>(to.x), static_cast<int>(to.y), static_cast<int>(to.w), static_cast<int>(to.h)};
  // The sign is tested on the floats, because the cut to integers goes towards zero: -0.4 would
  // become 0 and pass as being inside.
  if (to.x < 0.0f || to.y < 0.0f || rect.w <= 0 || rect.h <= 0 || rect.x + rect.w > viewport_.w ||
      rect.y + rect.h > viewport_.h) {
    return false;
  }
  SDL_Rect bounds{0, 0, target_->w, target_->h}, area;
  if (SDL_IntersectRect(&viewport_, &bounds, &area) == SDL_FALSE || !SDL_RectEquals(&area, &viewport_)) return false;
  if (sdlPending_) SDL_RenderFlush(renderer_);
  sdlPending_ = false;
  SurfaceRasteriser::BlendPicture(target_, viewport_, rect, picture, source, tint);
  return true;
}

Rect SceneRenderer::AdCloseButton() { return CloseButtonOn(Screen::width(), Screen::height()); }

// In screen units with y going up. On a 1000 x 2000 screen the button is 140 square at (832,
// 1832), which leaves 28 free at the right and at the top. AdCloseButton and DrawCard share this,
// so the touch area and the picture agree.
Rect SceneRenderer::CloseButtonOn(int screenWidth, int screenHeight) {
  const float size = static_cast<float>(screenWidth) * 0.14f;
  return {static_cast<float>(screenWidth) - size * 1.2f, static_cast<float>(screenHeight) - size * 1.2f, size, size};
}

// Draws one unwrapped text centred on a point. It uses the same cache as the labels, so a caption
// that stays the same is rendered only once.
void SceneRenderer::DrawText(const std::string& text, int pixels, bool bold, float centreX, float centreY,
                             SDL_Color color) {
  if (!hasFont() || text.empty() || pixels <= 0) return;
  const CachedText* t = TextTexture(text, pixels, bold, 0, 1);
  if (t == nullptr) return;
  const SDL_FRect dst{centreX - static_cast<float>(t->width) * 0.5f, centreY - static_cast<float>(t->height) * 0.5f,
                      static_cast<float>(t->width), static_cast<float>(t->height)};
  SDL_SetTextureColorMod(t->texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(t->texture, color.a);
  SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
}

// A plain card: the ad's name, what it grants, its countdown and a close button. Drawn with
// SDL's own calls after the scene, so the cached texts keep living from frame to frame.
void SceneRenderer::DrawAdCard(const HouseAdCard& card, const SDL_Rect* viewport) {
  // Reads the live screen size, so it belongs on the game's thread; Render calls DrawCard with the
  // size stored in the frame instead.
  DrawCard(card, viewport, Screen::width(), Screen::height());
}

void SceneRenderer::DrawCard(const HouseAdCard& card, const SDL_Rect* viewport, int screenWidth, int screenHeight) {
  if (!card.visible) return;
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const SDL_Rect area = viewport != nullptr ? *viewport : SDL_Rect{0, 0, outW, outH};
  SDL_RenderSetViewport(renderer_, viewport);
  const float w = static_cast<float>(area.w), h = static_cast<float>(area.h);
  const float scale = h / static_cast<float>(screenHeight);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 8, 6, 20, 235);
  SDL_RenderFillRect(renderer_, nullptr);
  const SDL_FRect panel{w * 0.08f, h * 0.3f, w * 0.84f, h * 0.4f};
  SDL_SetRenderDrawColor(renderer_, 40, 30, 80, 255);
  SDL_RenderFillRectF(renderer_, &panel);
  const SDL_Color white{255, 255, 255, 255}, soft{190, 190, 230, 255};
  const auto px = [scale](float size) { return static_cast<int>(std::lround(size * scale)); };
  DrawText("Glowgate", px(56.0f), true, w * 0.5f, h * 0.38f, white);
  DrawText(card.title, px(30.0f), false, w * 0.5f, h * 0.46f, soft);
  DrawText(card.status, px(36.0f), false, w * 0.5f, h * 0.6f, white);
  const Rect close = CloseButtonOn(screenWidth, screenHeight);
  const SDL_FRect box{close.x * scale, h - close.yMax() * scale, close.width * scale, close.height * scale};
  SDL_SetRenderDrawColor(renderer_, 70, 60, 120, 255);
  SDL_RenderFillRectF(renderer_, &box);
  DrawText("X", px(close.height * 0.6f), true, box.x + box.w * 0.5f, box.y + box.h * 0.5f, white);
  SDL_RenderSetViewport(renderer_, nullptr);
  sdlPending_ = true;
}

}  // namespace engine
