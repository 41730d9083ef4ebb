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
  if (w == scale_.width && h == scale_.height && referenceResolution == scale_.reference &&
      matchWidthOrHeight == scale_.match) {
    return scale_.factor;
  }
  // Blending in log space keeps a half-way match symmetric for wide and tall screens.
  float logW = std::log2(w / referenceResolution.x);
  float logH = std::log2(h / referenceResolution.y);
  scale_ = {w, h, referenceResolution, matchWidthOrHeight,
            std::exp2(math::LerpUnclamped(logW, logH, math::Clamp01(matchWidthOrHeight)))};
  return scale_.factor;
}

Rect Canvas::pixelRect() const {
  return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

namespace {

// Canvases that are enabled on an active object, in no particular order: a pointer looks for
// them every frame, and this list spares it a walk of the whole scene for the few there are.
std::vector<Canvas*>& Live() {
  static std::vector<Canvas*> live;
  return live;
}

void Forget(Canvas* canvas) {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), canvas), live.end());
}

bool HasAncestorCanvas(const SceneObject& object) {
  for (Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
    if (t->gameObject().GetComponent<Canvas>() != nullptr) return true;
  }
  return false;
}

size_t Depth(const SceneObject* object) {
  size_t depth = 0;
  for (const Transform* t = object->transform().parent(); t != nullptr; t = t->parent()) ++depth;
  return depth;
}

const SceneObject* Up(const SceneObject* object) {
  const Transform* parent = object->transform().parent();
  return parent != nullptr ? &parent->gameObject() : nullptr;
}

size_t SceneIndex(const Scene* scene) {
  size_t index = 0, found = 0;
  SceneLoader::ForEachLoadedScene([&](Scene& each) {
    if (&each == scene) found = index;
    ++index;
  });
  return found;
}

size_t ComponentIndex(const Canvas* canvas) {
  const auto& components = canvas->gameObject().components();
  for (size_t i = 0; i < components.size(); ++i) {
    if (components[i].get() == canvas) return i;
  }
  return components.size();
}

// Whether a depth-first walk of the loaded scenes (scene by scene, roots in order, an object
// before its children, children in order, components in order) meets `a` before `b`.
bool BeforeInHierarchy(const Canvas* a, const Canvas* b) {
  const SceneObject* x = &a->gameObject();
  const SceneObject* y = &b->gameObject();
  if (x == y) return ComponentIndex(a) < ComponentIndex(b);
  size_t dx = Depth(x), dy = Depth(y);
  // An ancestor comes first.
  bool xDeeper = dx > dy;
  for (; dx > dy; --dx) x = Up(x);
  for (; dy > dx; --dy) y = Up(y);
  if (x == y) return !xDeeper;
  while (Up(x) != Up(y)) {
    x = Up(x);
    y = Up(y);
  }
  if (Up(x) == nullptr && x->scene() != y->scene()) return SceneIndex(x->scene()) < SceneIndex(y->scene());
  return x->transform().GetSiblingIndex() < y->transform().GetSiblingIndex();
}

}  // namespace

Canvas::~Canvas() { Forget(this); }

void Canvas::OnEnable() {
  auto& live = Live();
  if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void Canvas::OnDisable() { Forget(this); }

void Canvas::CollectInDrawOrder(std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : Live()) {
    if (c->enabled() && c->gameObject().activeInHierarchy() && !HasAncestorCanvas(c->gameObject())) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return BeforeInHierarchy(a, b);
  });
}

}  // namespace engine
