#include "engine/ui/ui_draw_list.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/text_label.h"

namespace engine {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  // Without overlap the size becomes 0 rather than negative: spans 0..100 and 150..200 give x0
  // 150, x1 100, width 0.
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Visit(SceneObject& object, bool clipped, Rect clip, std::vector<UiDrawItem>& out) {
  // Returning here leaves out the whole subtree.
  if (!object.activeInHierarchy()) return;
  RectTransform::Placement placement = RectTransform::PlacementOf(&object);
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    UiDrawItem item;
    item.image = ComponentCast<const Image>(c.get());
    item.label = item.image == nullptr ? ComponentCast<const TextLabel>(c.get()) : nullptr;
    if (item.image == nullptr && item.label == nullptr) continue;
    item.rect = placement.rect;
    item.scale = placement.scale;
    item.clipped = clipped;
    item.clip = clip;
    out.push_back(item);
  }
  // Comes after the object's own items, so a scroll area's background is clipped only by the areas
  // above it. As clip and clipped are passed by value, the change reaches its children but not its
  // siblings.
  if (const auto* area = object.GetComponent<ScrollArea>(); area != nullptr && area->enabled()) {
    clip = clipped ? Intersect(clip, placement.rect) : placement.rect;
    clipped = true;
  }
  Transform& t = object.transform();
  for (size_t i = 0; i < t.childCount(); ++i) Visit(t.GetChild(i)->gameObject(), clipped, clip, out);
}

}  // namespace

void BuildUiDrawList(std::vector<UiDrawItem>& out) {
  out.clear();
  // Kept from frame to frame, so that a steady frame allocates nothing.
  static thread_local std::vector<Canvas*> canvases;
  canvases.clear();
  Canvas::CollectInDrawOrder(canvases);
  for (Canvas* canvas : canvases) Visit(canvas->gameObject(), false, Rect{}, out);
}

}  // namespace engine
