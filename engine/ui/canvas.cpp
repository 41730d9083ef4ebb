#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

float Canvas::scaleFactor() const {
  float w = static_cast<float>(Screen::width());
  float h = static_cast<float>(Screen::height());
  if (w <= 0.0f || h <= 0.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  // Blending in log space keeps a half-way match symmetric for wide and tall screens.
  float logW = std::log2(w / referenceResolution.x);
  float logH = std::log2(h / referenceResolution.y);
  return std::exp2(math::LerpUnclamped(logW, logH, math::Clamp01(matchWidthOrHeight)));
}

Rect Canvas::pixelRect() const {
  return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

namespace {
bool HasAncestorCanvas(const SceneObject& object) {
  for (Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
    if (t->gameObject().GetComponent<Canvas>() != nullptr) return true;
  }
  return false;
}
}  // namespace

void Canvas::CollectInDrawOrder(std::vector<Canvas*>& out) {
  out.clear();
  SceneLoader::ForEachLoadedScene([&out](Scene& scene) {
    for (const auto& root : scene.roots()) root->GetComponentsInChildren(out, false);
  });
  out.erase(std::remove_if(out.begin(), out.end(),
                           [](Canvas* c) { return !c->enabled() || HasAncestorCanvas(c->gameObject()); }),
            out.end());
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
}

}  // namespace engine
