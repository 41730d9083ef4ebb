#include "engine/frame/scene_capture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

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
#include "engine/render/text_layout.h"
#include "engine/services/house_ad_service.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace engine {

// The main camera's projection onto the output, in camera space (x right, y up, z forward).
struct SceneCapture::View {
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
  // Same mapping as Camera::WorldToScreenPoint, with y running down the output.
  Vector2 Project(const Vector3& p) const {
    const float vx = 0.5f + 0.5f * p.x / (tanHalf * p.z * aspect);
    const float vy = 0.5f + 0.5f * p.y / (tanHalf * p.z);
    return {vx * width, (1.0f - vy) * height};
  }
  float FogAt(float depth) const { return fog ? RenderSettings::FogFactor(depth) : 0.0f; }
  Color Fogged(const Color& c, float depth) const {
    if (!fog) return c;
    const Color mixed = math::Lerp(c, fogColor, FogAt(depth));
    return {mixed.r, mixed.g, mixed.b, c.a};
  }
};

struct SceneCapture::UiPiece {
  Rect rect;  // screen pixels, origin bottom-left
  bool clipped = false;
  Rect clip;
  Color color;
  // An image: its picture (or flat colour), filled or whole.
  const Image* image = nullptr;
  bool flat = false;  // a plain rectangle of `color` (the ad card's)
  // A label: its text, size in screen pixels, style and alignment.
  std::string_view text;
  float pixels = 0.0f;
  bool bold = false, wrap = false;
  int alignment = static_cast<int>(TextAlignment::MiddleCenter);
};

namespace {

// Light from above, a little from the camera's side, so tops read brighter than fronts.
const Vector3 kLight = glm::normalize(Vector3(0.35f, 0.85f, -0.4f));

bool IsUnset(const Color& c) { return c == Color::Clear(); }

bool IsGradient(const Material& material) {
  static const int topId = Material::PropertyId("_ColorTop");
  static const int bottomId = Material::PropertyId("_ColorBottom");
  return material.HasProperty(topId) && material.HasProperty(bottomId);
}

// Rounds half up, as lround does for these non-negative values, without its library call.
uint8_t Channel(float v) { return static_cast<uint8_t>(static_cast<int>(math::Clamp01(v) * 255.0f + 0.5f)); }

DrawColor ToDraw(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

Color Shaded(const Color& c, float shade) { return {c.r * shade, c.g * shade, c.b * shade, c.a}; }

BlendMode BlendOf(const MaterialPtr& material) {
  return material != nullptr && material->blendMode() == Material::BlendMode::Additive ? BlendMode::kAdd
                                                                                        : BlendMode::kBlend;
}

// A box face cut by the five planes below has at most 4 + 5 corners.
constexpr int kMaxPolygon = 12;
// How far past the view's edges polygons are kept, in view widths and heights. Cutting them
// there keeps projected corners to a few screen sizes, well inside the rasteriser's range.
constexpr float kGuardBand = 2.0f;
constexpr int kParticleTexels = 16;

// Sutherland-Hodgman against dot(plane.xyz, p) + plane.w >= 0; colours follow the cut, and so
// does each edge's outline flag (an edge along the cut is no outline).
int ClipPlane(const Vector3* in, const Color* inColors, const bool* inOutline, int count, const Vector4& plane,
              Vector3* out, Color* outColors, bool* outOutline) {
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const int next = (i + 1) % count;
    const float da = glm::dot(Vector3(plane), in[i]) + plane.w;
    const float db = glm::dot(Vector3(plane), in[next]) + plane.w;
    const bool aIn = da >= 0.0f, bIn = db >= 0.0f;
    if (aIn && n < kMaxPolygon) {
      out[n] = in[i];
      outColors[n] = inColors[i];
      outOutline[n++] = inOutline[i];
    }
    if (aIn != bIn && n < kMaxPolygon) {
      const float t = da / (da - db);
      out[n] = in[i] + (in[next] - in[i]) * t;
      outColors[n] = math::Lerp(inColors[i], inColors[next], t);
      outOutline[n++] = aIn ? false : inOutline[i];
    }
  }
  return n;
}

// A soft white dot: particles read as sparks rather than squares.
std::vector<uint32_t> ParticleDotPixels() {
  std::vector<uint32_t> pixels(kParticleTexels * kParticleTexels);
  for (int y = 0; y < kParticleTexels; ++y) {
    for (int x = 0; x < kParticleTexels; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / (kParticleTexels * 0.5f) - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / (kParticleTexels * 0.5f) - 1.0f;
      const float falloff = math::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
      const auto alpha = static_cast<uint32_t>(std::lround(std::sqrt(falloff) * 255.0f));
      pixels[static_cast<size_t>(y * kParticleTexels + x)] = 0xFFFFFF00u | alpha;
    }
  }
  return pixels;
}

Rect CloseButtonOn(int screenWidth, int screenHeight) {
  const float size = static_cast<float>(screenWidth) * 0.14f;
  return {static_cast<float>(screenWidth) - size * 1.2f, static_cast<float>(screenHeight) - size * 1.2f, size, size};
}

}  // namespace

SceneCapture::SceneCapture(TextLayout* text) : text_(text) {
  particleDot_ = textures_.Add(ParticleDotPixels(), kParticleTexels, kParticleTexels);
  glyphAtlas_ = textures_.AddView();
}

void SceneCapture::SetTextLayout(TextLayout* text) { text_ = text; }

Rect SceneCapture::AdCloseButton() { return CloseButtonOn(Screen::width(), Screen::height()); }

void SceneCapture::Capture(DrawList& into, int width, int height, const HouseAdCard* card) {
  textures_.NextFrame();
  if (text_ != nullptr) text_->BeginFrame();
  shapes_.clear();
  indices_.clear();
  outlines_.clear();
  Camera* camera = Camera::main();
  const Color background = camera != nullptr ? camera->backgroundColor() : Color::Black();
  DrawColor clear = ToDraw(background);
  clear.a = 255;
  into.Clear(width, height, clear);
  if (width <= 0 || height <= 0) return;
  whole_ = {0, 0, width, height};
  if (camera != nullptr) {
    View view;
    const Transform& t = camera->transform();
    view.eye = t.position();
    view.toCamera = glm::inverse(t.rotation());
    view.tanHalf = std::tan(glm::radians(camera->fieldOfView()) * 0.5f);
    view.aspect = camera->aspect();
    view.nearZ = std::max(camera->nearClipPlane(), 0.01f);
    view.farZ = camera->farClipPlane();
    view.width = static_cast<float>(width);
    view.height = static_cast<float>(height);
    view.focal = view.height / (2.0f * view.tanHalf);
    view.fog = RenderSettings::fog();
    view.fogColor = RenderSettings::fogColor();

    CollectMeshes(view, into);  // the backdrop's commands come first
    CollectLines(view, into);
    CollectParticles(view, into);
    CollectSprites(view, into);
    EmitShapes(into);
  }
  const float scaleX = static_cast<float>(width) / static_cast<float>(std::max(Screen::width(), 1));
  const float scaleY = static_cast<float>(height) / static_cast<float>(std::max(Screen::height(), 1));
  CollectInterface(into, scaleX, scaleY);
  if (card != nullptr && card->visible) CollectAdCard(*card, into, scaleX, scaleY);
  if (text_ != nullptr) {
    const TextLayout::Atlas atlas = text_->atlas();
    textures_.SetView(glyphAtlas_, atlas.pixels, atlas.width, atlas.height, atlas.version);
  }
}

bool SceneCapture::AddPolygon(const View& view, const Vector3* points, const Color* colors, const bool* outline,
                              int count, DrawList& list) {
  const float gx = kGuardBand * view.tanHalf * view.aspect, gy = kGuardBand * view.tanHalf;
  const Vector4 planes[5] = {{0.0f, 0.0f, 1.0f, -view.nearZ},
                             {-1.0f, 0.0f, gx, 0.0f},
                             {1.0f, 0.0f, gx, 0.0f},
                             {0.0f, -1.0f, gy, 0.0f},
                             {0.0f, 1.0f, gy, 0.0f}};
  Vector3 buffers[2][kMaxPolygon];
  Color bufferColors[2][kMaxPolygon];
  bool bufferOutline[2][kMaxPolygon];
  const Vector3* from = points;
  const Color* fromColors = colors;
  const bool* fromOutline = outline;
  int n = count;
  for (int k = 0; k < 5 && n >= 3; ++k) {
    n = ClipPlane(from, fromColors, fromOutline, n, planes[k], buffers[k % 2], bufferColors[k % 2],
                  bufferOutline[k % 2]);
    from = buffers[k % 2];
    fromColors = bufferColors[k % 2];
    fromOutline = bufferOutline[k % 2];
  }
  if (n < 3) return false;
  const uint32_t base = list.NextVertex();
  for (int i = 0; i < n; ++i) {
    const Vector2 p = view.Project(from[i]);
    list.vertices.push_back({p.x, p.y, 0.0f, 0.0f, ToDraw(view.Fogged(fromColors[i], from[i].z))});
  }
  // A fan from the first corner: only its first and last spokes are the polygon's own edges.
  for (int i = 1; i + 1 < n; ++i) {
    indices_.push_back(base);
    indices_.push_back(base + static_cast<uint32_t>(i));
    indices_.push_back(base + static_cast<uint32_t>(i + 1));
    const bool first = i == 1 && fromOutline[0], last = i + 2 == n && fromOutline[n - 1];
    outlines_.push_back(static_cast<uint8_t>((first ? 1 : 0) | (fromOutline[i] ? 2 : 0) | (last ? 4 : 0)));
  }
  return true;
}

void SceneCapture::AddShape(const View& view, const Vector3* points, const Color* colors, const bool* outline,
                            int count, Shape shape, DrawList& list) {
  shape.first = static_cast<uint32_t>(indices_.size());
  if (!AddPolygon(view, points, colors, outline, count, list)) return;
  shape.count = static_cast<uint32_t>(indices_.size()) - shape.first;
  // Opaque shapes overwrite: no blending to pay for.
  if (shape.blend == BlendMode::kBlend && shape.texture == kNoTexture) {
    bool opaque = true;
    for (uint32_t i = shape.first; i < shape.first + shape.count && opaque; ++i) opaque = list.vertices[indices_[i]].color.a == 255;
    if (opaque) shape.blend = BlendMode::kNone;
  }
  shapes_.push_back(shape);
}

void SceneCapture::AddScreenQuad(float x0, float y0, float x1, float y1, DrawColor color, bool textured, bool smooth,
                                 Shape shape, DrawList& list) {
  const uint32_t base = list.NextVertex();
  list.vertices.push_back({x0, y0, 0.0f, 0.0f, color});
  list.vertices.push_back({x1, y0, textured ? 1.0f : 0.0f, 0.0f, color});
  list.vertices.push_back({x1, y1, textured ? 1.0f : 0.0f, textured ? 1.0f : 0.0f, color});
  list.vertices.push_back({x0, y1, 0.0f, textured ? 1.0f : 0.0f, color});
  shape.first = static_cast<uint32_t>(indices_.size());
  for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + k);
  // The diagonal is shared; the sides are the outline.
  outlines_.push_back(smooth ? 1 | 2 : 0);
  outlines_.push_back(smooth ? 2 | 4 : 0);
  shape.count = 6;
  shapes_.push_back(shape);
}

void SceneCapture::CollectMeshes(const View& view, DrawList& list) {
  // Corner i has x from bit 0, y from bit 1, z from bit 2; faces list corners in winding order.
  static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                   {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  // The face across each face's edge k (corners k and k + 1).
  static const auto kAcross = [] {
    std::array<std::array<int, 4>, 6> across{};
    for (int f = 0; f < 6; ++f) {
      for (int k = 0; k < 4; ++k) {
        const int a = kFaces[f][k], b = kFaces[f][(k + 1) % 4];
        for (int g = 0; g < 6; ++g) {
          if (g == f) continue;
          const int* c = kFaces[g];
          if (std::find(c, c + 4, a) != c + 4 && std::find(c, c + 4, b) != c + 4) across[f][k] = g;
        }
      }
    }
    return across;
  }();
  const int topId = Material::PropertyId("_ColorTop");
  const int bottomId = Material::PropertyId("_ColorBottom");
  static constexpr bool kAllOutline[4] = {true, true, true, true};
  static constexpr bool kNoOutline[4] = {false, false, false, false};
  const uint32_t backdropFirst = static_cast<uint32_t>(list.indices.size());
  bool backdropOpaque = true;
  for (const MeshRenderer* mesh : RenderList<MeshRenderer>::All()) {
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
    if (centerCam.z > view.farZ) continue;

    Shape shape;
    shape.depth = centerCam.z;
    shape.blend = BlendOf(mesh->sharedMaterial());

    if (mesh->mesh() == MeshKind::Quad) {
      Vector3 cam[4];
      Color colors[4];
      const float xs[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, ys[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
      for (int i = 0; i < 4; ++i) {
        const Vector3 local = mesh->offset() + Vector3(xs[i] * size.x, ys[i] * size.y, 0.0f);
        cam[i] = view.ToCamera(Vector3(toWorld * Vector4(local, 1.0f)));
        colors[i] = ys[i] > 0.0f ? top : bottom;
      }
      if (!gradient) {
        AddShape(view, cam, colors, kAllOutline, 4, shape, list);
        continue;
      }
      // Gradient quads are the backdrop, behind everything else: straight into the list.
      const size_t at = indices_.size();
      if (AddPolygon(view, cam, colors, kNoOutline, 4, list)) {
        for (size_t i = at; i < indices_.size(); ++i) backdropOpaque = backdropOpaque && list.vertices[indices_[i]].color.a == 255;
        list.indices.insert(list.indices.end(), indices_.begin() + static_cast<ptrdiff_t>(at), indices_.end());
      }
      indices_.resize(at);
      outlines_.resize(at / 3);
      continue;
    }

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

    bool facing[6] = {};
    float shades[6] = {};
    for (int f = 0; f < 6; ++f) {
      const auto& face = kFaces[f];
      const Vector3 faceCenter = (world[face[0]] + world[face[1]] + world[face[2]] + world[face[3]]) * 0.25f;
      Vector3 normal = glm::cross(world[face[1]] - world[face[0]], world[face[3]] - world[face[0]]);
      const float length = glm::length(normal);
      if (length < 1e-9f) continue;  // scaled flat
      normal /= length;
      if (glm::dot(normal, faceCenter - center) < 0.0f) normal = -normal;
      facing[f] = glm::dot(normal, view.eye - faceCenter) > 0.0f;
      shades[f] = 0.7f + 0.3f * glm::dot(normal, kLight);
    }
    for (int f = 0; f < 6; ++f) {
      if (!facing[f]) continue;
      Vector3 points[4];
      Color colors[4];
      bool outline[4];
      for (int k = 0; k < 4; ++k) {
        points[k] = cam[kFaces[f][k]];
        colors[k] = Shaded((kFaces[f][k] & 2) ? top : bottom, shades[f]);
        // An edge against another face in view is inside the box's outline.
        outline[k] = !facing[kAcross[f][k]];
      }
      AddShape(view, points, colors, outline, 4, shape, list);
    }
  }
  const uint32_t backdropCount = static_cast<uint32_t>(list.indices.size()) - backdropFirst;
  if (backdropCount > 0) {
    list.outlines.resize(list.indices.size() / 3, 0);
    list.commands.push_back(DrawCommand{backdropOpaque ? BlendMode::kNone : BlendMode::kBlend, kNoTexture, whole_,
                                        backdropFirst, backdropCount});
    list.backdropCommands = static_cast<uint32_t>(list.commands.size());
  }
}

void SceneCapture::CollectLines(const View& view, DrawList& list) {
  std::vector<Vector3>& cam = lineCamera_;
  std::vector<Vector2>& screen = lineScreen_;
  for (const LineRenderer* line : RenderList<LineRenderer>::All()) {
    const int n = line->positionCount();
    if (!line->isActiveAndEnabled() || n < 2) continue;
    Color start = line->startColor(), end = line->endColor();
    if (IsUnset(start) && IsUnset(end)) start = end = kFallbackGlowColor;
    const BlendMode blend = BlendOf(line->sharedMaterial());
    cam.resize(static_cast<size_t>(n));
    screen.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      cam[i] = view.ToCamera(line->WorldPosition(i));
      if (cam[i].z >= view.nearZ) screen[i] = view.Project(cam[i]);
    }
    auto inFront = [&](int i) { return i >= 0 && i < n && cam[i].z >= view.nearZ; };
    // Each point's sideways offset follows the average of its two segments, so bends stay joined.
    auto side = [&](int i) {
      Vector2 d{0.0f, 0.0f};
      for (int j : {i - 1, i + 1}) {
        if (!inFront(j)) continue;
        const float sign = j < i ? 1.0f : -1.0f;
        float dx = (screen[i].x - screen[j].x) * sign, dy = (screen[i].y - screen[j].y) * sign;
        const float len = std::sqrt(dx * dx + dy * dy);
        if (len > 1e-4f) d.x += dx / len, d.y += dy / len;
      }
      const float len = std::sqrt(d.x * d.x + d.y * d.y);
      if (len < 1e-4f) return Vector2{0.0f, 0.0f};
      return Vector2{-d.y / len, d.x / len};
    };
    auto across = [](const Vector2& from, const Vector2& to) {
      const float dx = to.x - from.x, dy = to.y - from.y;
      const float len = std::sqrt(dx * dx + dy * dy);
      return len < 1e-4f ? Vector2{0.0f, 0.0f} : Vector2{-dy / len, dx / len};
    };
    for (int i = 0; i + 1 < n; ++i) {
      const bool aIn = inFront(i), bIn = inFront(i + 1);
      if (!aIn && !bIn) continue;
      Vector3 pa = cam[i], pb = cam[i + 1];
      float ta = static_cast<float>(i) / static_cast<float>(n - 1);
      float tb = static_cast<float>(i + 1) / static_cast<float>(n - 1);
      Vector2 a = screen[i], b = screen[i + 1];
      Vector2 sa{}, sb{};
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
        sa = sb = across(a, b);
      }
      const float ha = std::max(line->WidthAt(ta) * view.focal / pa.z * 0.5f, 0.5f);
      const float hb = std::max(line->WidthAt(tb) * view.focal / pb.z * 0.5f, 0.5f);
      const DrawColor ca = ToDraw(view.Fogged(math::Lerp(start, end, ta), pa.z));
      const DrawColor cb = ToDraw(view.Fogged(math::Lerp(start, end, tb), pb.z));
      Shape shape;
      shape.depth = (pa.z + pb.z) * 0.5f;
      shape.blend = blend;
      const uint32_t base = list.NextVertex();
      list.vertices.push_back({a.x + sa.x * ha, a.y + sa.y * ha, 0.0f, 0.0f, ca});
      list.vertices.push_back({b.x + sb.x * hb, b.y + sb.y * hb, 0.0f, 0.0f, cb});
      list.vertices.push_back({b.x - sb.x * hb, b.y - sb.y * hb, 0.0f, 0.0f, cb});
      list.vertices.push_back({a.x - sa.x * ha, a.y - sa.y * ha, 0.0f, 0.0f, ca});
      shape.first = static_cast<uint32_t>(indices_.size());
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + k);
      // The long sides are the outline; the ends meet the next segment's.
      outlines_.push_back(1);
      outlines_.push_back(2);
      shape.count = 6;
      shapes_.push_back(shape);
    }
  }
}

void SceneCapture::CollectParticles(const View& view, DrawList& list) {
  for (const ParticleSystem* system : RenderList<ParticleSystem>::All()) {
    if (!system->isActiveAndEnabled() || system->particleCount() == 0) continue;
    for (const Particle& particle : system->particles()) {
      const Vector3 p = view.ToCamera(system->WorldPosition(particle));
      if (p.z < view.nearZ || p.z > view.farZ) continue;
      Color c = particle.color;
      if (c.r == 0.0f && c.g == 0.0f && c.b == 0.0f) {
        // Never coloured: white, fading as it ages.
        const float life = particle.startLifetime > 0.0f ? particle.remainingLifetime / particle.startLifetime : 1.0f;
        c = kFallbackGlowColor.WithAlpha(c.a > 0.0f ? c.a : kFallbackGlowColor.a * math::Clamp01(life));
      }
      // Additive light fades out in fog rather than turning fog-coloured.
      c.a *= 1.0f - view.FogAt(p.z);
      if (c.a <= 0.0f) continue;
      const Vector2 s = view.Project(p);
      const float h = std::max(particle.size * view.focal / p.z * 0.5f, 1.0f);
      if (s.x + h < 0.0f || s.y + h < 0.0f || s.x - h > view.width || s.y - h > view.height) continue;
      Shape shape;
      shape.depth = p.z;
      shape.blend = BlendMode::kAdd;
      shape.texture = particleDot_;
      AddScreenQuad(s.x - h, s.y - h, s.x + h, s.y + h, ToDraw(c), true, false, shape, list);
    }
  }
}

void SceneCapture::CollectSprites(const View& view, DrawList& list) {
  for (const SpriteRenderer* sprite : RenderList<SpriteRenderer>::All()) {
    if (!sprite->isActiveAndEnabled()) continue;
    const Transform& t = sprite->transform();
    const Vector3 p = view.ToCamera(t.position());
    if (p.z < view.nearZ || p.z > view.farZ) continue;
    Color c = sprite->color();
    if (sprite->additive()) c.a *= 1.0f - view.FogAt(p.z);
    else c = view.Fogged(c, p.z);
    if (c.a <= 0.0f) continue;
    const Vector3 scale = t.lossyScale();
    const Vector2 s = view.Project(p);
    const float hx = std::fabs(sprite->size().x * scale.x) * view.focal / p.z * 0.5f;
    const float hy = std::fabs(sprite->size().y * scale.y) * view.focal / p.z * 0.5f;
    if (hx <= 0.0f || hy <= 0.0f) continue;
    Shape shape;
    shape.depth = p.z;
    shape.order = sprite->sortingOrder();
    shape.blend = sprite->additive() ? BlendMode::kAdd : BlendMode::kBlend;
    shape.texture = textures_.Sprite(sprite->sprite());
    const bool textured = shape.texture != kNoTexture;
    AddScreenQuad(s.x - hx, s.y - hy, s.x + hx, s.y + hy, ToDraw(c), textured, !textured, shape, list);
  }
}

void SceneCapture::EmitShapes(DrawList& list) {
  // Shapes were added in the order of their indices, so `first` keeps equal ones in that order
  // without the buffer a stable sort would allocate.
  std::sort(shapes_.begin(), shapes_.end(), [](const Shape& a, const Shape& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.order != b.order) return a.order < b.order;
    return a.first < b.first;
  });
  for (const Shape& shape : shapes_) {
    list.AddTriangles(shape.blend, shape.texture, whole_, indices_.data() + shape.first, shape.count,
                      outlines_.data() + shape.first / 3);
  }
}

void SceneCapture::CollectInterface(DrawList& list, float scaleX, float scaleY) {
  BuildUiDrawList(uiList_);
  for (const UiDrawItem& item : uiList_) {
    UiPiece piece;
    piece.rect = item.rect;
    piece.clipped = item.clipped;
    piece.clip = item.clip;
    if (item.image != nullptr) {
      piece.image = item.image;
      piece.color = item.image->color();
    } else {
      const TextLabel& label = *item.label;
      piece.color = label.color();
      piece.text = label.text();
      piece.pixels = label.fontSize * item.scale.y;
      piece.bold = label.fontStyle == FontStyle::Bold;
      piece.wrap = label.wrap;
      piece.alignment = static_cast<int>(label.alignment);
    }
    AddPiece(piece, list, scaleX, scaleY);
  }
}

void SceneCapture::AddPiece(const UiPiece& piece, DrawList& list, float scaleX, float scaleY) {
  const DrawColor color = ToDraw(piece.color);
  if (color.a == 0) return;
  const float outputHeight = static_cast<float>(list.height);
  // Screen pixels (origin bottom-left) to output pixels (origin top-left).
  float x0 = piece.rect.x * scaleX, x1 = piece.rect.xMax() * scaleX;
  float y0 = outputHeight - piece.rect.yMax() * scaleY, y1 = outputHeight - piece.rect.y * scaleY;
  ClipRect clip = whole_;
  if (piece.clipped) {
    const float cx0 = std::floor(piece.clip.x * scaleX), cy0 = std::floor(outputHeight - piece.clip.yMax() * scaleY);
    const float cx1 = std::ceil(piece.clip.xMax() * scaleX), cy1 = std::ceil(outputHeight - piece.clip.y * scaleY);
    clip = {static_cast<int>(cx0), static_cast<int>(cy0), static_cast<int>(cx1 - cx0), static_cast<int>(cy1 - cy0)};
    if (clip.width <= 0 || clip.height <= 0) return;
  }
  if (!piece.text.empty()) {
    if (text_ == nullptr || !text_->ready()) return;
    const int pixels = static_cast<int>(std::lround(piece.pixels * scaleY));
    if (pixels <= 0) return;
    TextRequest request;
    request.text = piece.text;
    request.pixels = pixels;
    request.bold = piece.bold;
    request.wrap = piece.wrap;
    request.column = static_cast<TextColumn>(piece.alignment % 3);
    request.row = static_cast<TextRow>(piece.alignment / 3);
    request.box = {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                   static_cast<int>(std::lround(x1 - x0)), static_cast<int>(std::lround(y1 - y0))};
    request.color = color;
    request.clip = clip;
    text_->Append(request, glyphAtlas_, list);
    return;
  }
  if (piece.image == nullptr && !piece.flat) return;
  TextureId texture = kNoTexture;
  float u1 = 1.0f, v0 = 0.0f;
  if (piece.image != nullptr) {
    const Image& image = *piece.image;
    if (image.type == Image::Type::Filled) {
      const float fill = math::Clamp01(image.fillAmount());
      if (image.fillMethod == Image::FillMethod::Horizontal) {
        x1 = x0 + (x1 - x0) * fill;
        u1 = fill;
      } else {
        y0 = y1 - (y1 - y0) * fill;
        v0 = 1.0f - fill;
      }
    }
    texture = textures_.Sprite(image.sprite());
  }
  if (!(x1 > x0 && y1 > y0)) return;
  const bool textured = texture != kNoTexture;
  const uint32_t base = list.NextVertex();
  list.vertices.push_back({x0, y0, 0.0f, textured ? v0 : 0.0f, color});
  list.vertices.push_back({x1, y0, textured ? u1 : 0.0f, textured ? v0 : 0.0f, color});
  list.vertices.push_back({x1, y1, textured ? u1 : 0.0f, textured ? 1.0f : 0.0f, color});
  list.vertices.push_back({x0, y1, 0.0f, textured ? 1.0f : 0.0f, color});
  const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
  // A picture's own pixels shape its rim; a flat rectangle's sides are smoothed.
  const uint8_t rim[2] = {static_cast<uint8_t>(textured ? 0 : 1 | 2), static_cast<uint8_t>(textured ? 0 : 2 | 4)};
  const BlendMode blend = !textured && color.a == 255 ? BlendMode::kNone : BlendMode::kBlend;
  list.AddTriangles(blend, texture, clip, quad, 6, rim);
}

// A plain card: the game's name, the ad's title, its status (the countdown, the reward earned
// or thanks, in the player's language) and a close button, laid out on the screen as a
// window's images and labels are.
void SceneCapture::CollectAdCard(const HouseAdCard& card, DrawList& list, float scaleX, float scaleY) {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  auto flat = [&](const Rect& rect, const Color& color) {
    UiPiece piece;
    piece.rect = rect;
    piece.color = color;
    piece.flat = true;
    AddPiece(piece, list, scaleX, scaleY);
  };
  // A label centred on (x, y), y measured down from the top as the card is laid out.
  auto label = [&](std::string_view text, float size, bool bold, float x, float yDown, const Color& color) {
    UiPiece piece;
    piece.rect = {x - w, h - yDown - size, 2.0f * w, 2.0f * size};
    piece.color = color;
    piece.text = text;
    piece.pixels = size;
    piece.bold = bold;
    AddPiece(piece, list, scaleX, scaleY);
  };
  auto rgba = [](int r, int g, int b, int a) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); };
  const Color white = rgba(255, 255, 255, 255), soft = rgba(190, 190, 230, 255);
  flat({0.0f, 0.0f, w, h}, rgba(8, 6, 20, 235));
  flat({w * 0.08f, h * 0.3f, w * 0.84f, h * 0.4f}, rgba(40, 30, 80, 255));
  label("Glowgate", 56.0f, true, w * 0.5f, h * 0.38f, white);
  label(card.title, 30.0f, false, w * 0.5f, h * 0.46f, soft);
  label(card.status, 36.0f, false, w * 0.5f, h * 0.6f, white);
  const Rect close = CloseButtonOn(Screen::width(), Screen::height());
  flat(close, rgba(70, 60, 120, 255));
  label("X", close.height * 0.6f, true, close.x + close.width * 0.5f, h - (close.y + close.height * 0.5f), white);
}

}  // namespace engine
