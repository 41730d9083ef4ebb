#include "engine/backend/web/flat_world.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_list.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

void CollectFlatWorld(std::vector<FlatShape>& shapes) {
  shapes.clear();
  const Camera* camera = Camera::main();
  if (camera == nullptr) return;
  // The rectangle around the corners' projections; nothing of a shape reaching behind the camera.
  auto add = [&](const Vector3* corners, int count, const Color& color) {
    FlatShape shape{0.0f, {}, color};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 0; i < count; ++i) {
      const Vector3 p = camera->WorldToScreenPoint(corners[i]);
      if (p.z <= camera->nearClipPlane()) return;
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
      shape.depth = std::max(shape.depth, p.z);
    }
    shape.rect = {x0, y0, x1 - x0, y1 - y0};
    shapes.push_back(shape);
  };
  Vector3 corners[8];
  for (const MeshRenderer* mesh : RenderList<MeshRenderer>::All()) {
    if (!mesh->isVisible()) continue;
    const Vector3 half = mesh->size() * 0.5f;
    const bool quad = mesh->mesh() == MeshKind::Quad;
    int n = 0;
    for (int i = 0; i < (quad ? 4 : 8); ++i) {
      const Vector3 local(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, quad ? 0.0f : (i & 4 ? half.z : -half.z));
      corners[n++] = mesh->transform().TransformPoint(mesh->offset() + local);
    }
    add(corners, n, mesh->sharedMaterial()->color());
  }
  for (const SpriteRenderer* sprite : RenderList<SpriteRenderer>::All()) {
    if (!sprite->isActiveAndEnabled()) continue;
    const Vector2 half = sprite->size() * 0.5f;
    for (int i = 0; i < 4; ++i) {
      corners[i] = sprite->transform().TransformPoint(Vector3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, 0.0f));
    }
    add(corners, 4, sprite->color());
  }
  std::stable_sort(shapes.begin(), shapes.end(), [](const FlatShape& a, const FlatShape& b) { return a.depth > b.depth; });
}

}  // namespace engine
