#include "engine/ui/event_system.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raycast_target.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_area.h"

namespace engine {
namespace {

Handle<EventSystem> g_current;

// An element as a raycast sees it: its first canvas, first rectangle and first scroll area
// (the ones GetComponent would give), and whether an enabled target on it takes hits.
struct Element {
  const Canvas* canvas = nullptr;
  const RectTransform* rect = nullptr;
  const ScrollArea* scrollArea = nullptr;
  bool target = false;
};

// Which component plays which part, remembered per object from one raycast to the next (a
// raycast runs every frame the pointer is down) until the object's components change.
struct Parts {
  bool found = false;
  ObjectId object;
  uint32_t componentsVersion = 0;
  const Canvas* canvas = nullptr;
  const RectTransform* rect = nullptr;
  const ScrollArea* scrollArea = nullptr;
  // The first raycast target, as a component and as a target.
  const Component* target = nullptr;
  const IRaycastTarget* targetSide = nullptr;
  bool moreTargets = false;
};

class KnownParts {
 public:
  const Parts& Of(const SceneObject& object) {
    Parts& parts = known_[&object];
    if (!parts.found || parts.object != object.id() || parts.componentsVersion != object.componentsVersion()) {
      parts = Find(object);
      if (known_.size() >= 2 * keptAfterSweep_) Sweep();
    }
    return parts;
  }

 private:
  static Parts Find(const SceneObject& object) {
    Parts parts;
    parts.found = true;
    parts.object = object.id();
    parts.componentsVersion = object.componentsVersion();
    for (const auto& owned : object.components()) {
      const Component* c = owned.get();
      if (parts.canvas == nullptr) parts.canvas = dynamic_cast<const Canvas*>(c);
      if (parts.rect == nullptr) parts.rect = dynamic_cast<const RectTransform*>(c);
      if (parts.scrollArea == nullptr) parts.scrollArea = dynamic_cast<const ScrollArea*>(c);
      if (const auto* target = dynamic_cast<const IRaycastTarget*>(c)) {
        if (parts.target == nullptr) {
          parts.target = c;
          parts.targetSide = target;
        } else {
          parts.moreTargets = true;
        }
      }
    }
    return parts;
  }
  // Objects that are gone leave their entries behind; they go once they could be half of them.
  void Sweep() {
    std::erase_if(known_, [](const auto& entry) { return !Object::IsAlive(entry.second.object); });
    keptAfterSweep_ = std::max<size_t>(known_.size(), kFirstSweep);
  }

  static constexpr size_t kFirstSweep = 256;
  std::unordered_map<const SceneObject*, Parts> known_;
  size_t keptAfterSweep_ = kFirstSweep;
};

KnownParts g_known;

bool TakesHits(const Component& c) {
  if (!c.enabled()) return false;
  const auto* target = dynamic_cast<const IRaycastTarget*>(&c);
  return target != nullptr && target->IsRaycastTarget();
}

Element Look(const SceneObject& object) {
  const Parts& parts = g_known.Of(object);
  Element e;
  e.canvas = parts.canvas;
  e.rect = parts.rect;
  e.scrollArea = parts.scrollArea;
  if (parts.target != nullptr) {
    if (!parts.moreTargets) {
      e.target = parts.target->enabled() && parts.targetSide->IsRaycastTarget();
    } else {
      for (const auto& owned : object.components()) {
        if (TakesHits(*owned)) {
          e.target = true;
          break;
        }
      }
    }
  }
  return e;
}

RectTransform::Placement PlacementIn(const Element& e, const RectTransform::Placement& parent) {
  // A canvas wins over a rectangle on the same object and ignores the parent placement. An object
  // with neither passes its parent's placement on to its children.
  if (e.canvas != nullptr) return RectTransform::PlacementOf(*e.canvas);
  if (e.rect != nullptr) return e.rect->PlacedIn(parent);
  return parent;
}

// The last hit in drawing order (pre-order, later siblings later) within `object`, which is
// active, looks like `e` and is placed at `placement`.
SceneObject* TopHit(SceneObject& object, const Element& e, const RectTransform::Placement& placement, Vector2 point) {
  SceneObject* result = nullptr;
  const bool inside = placement.rect.Contains(point);
  if (inside && e.target) result = &object;
  // An enabled scroll area hides its children outside its rectangle. Other elements do not clip,
  // so a child sticking out of its parent can still be hit.
  if (!inside && e.scrollArea != nullptr && e.scrollArea->enabled()) return result;
  Transform& t = object.transform();
  for (size_t i = 0; i < t.childCount(); ++i) {
    SceneObject& child = t.GetChild(i)->gameObject();
    if (!child.activeInHierarchy() || child.pointerTargetCount() == 0) continue;
    const Element look = Look(child);
    // No early return: later siblings draw on top, so their hit replaces an earlier one, and a
    // child's hit replaces the object's own.
    if (SceneObject* hit = TopHit(child, look, PlacementIn(look, placement), point)) result = hit;
  }
  return result;
}

}  // namespace

EventSystem* EventSystem::current() { return g_current.Get(); }

void EventSystem::OnEnable() { g_current = this; }

void EventSystem::OnDisable() {
  ExitAll();
  press_.Reset();
  drag_.Reset();
  pressed_ = false;
  // Another event system enabled later may have taken the slot, and must keep it.
  if (g_current.Get() == this) g_current.Reset();
}

SceneObject* EventSystem::Raycast(Vector2 screenPoint) {
  // Kept between calls: a raycast runs every frame the pointer is down.
  static std::vector<Canvas*> canvases;
  Canvas::CollectInDrawOrder(canvases);
  // The list is back to front, so it is walked in reverse and the first canvas with a hit wins.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    SceneObject& root = (*it)->gameObject();
    if (root.pointerTargetCount() == 0) continue;
    const Element look = Look(root);
    if (SceneObject* hit = TopHit(root, look, PlacementIn(look, {}), screenPoint)) return hit;
  }
  return nullptr;
}

void EventSystem::Update() {
  const InputState& in = Input::state();
  // Must be worked out before the stored position is overwritten.
  data_.delta = in.pointerPosition - data_.position;
  data_.position = in.pointerPosition;
  data_.scrollDelta = in.scrollDelta;
  bool scrolled = in.scrollDelta.x != 0.0f || in.scrollDelta.y != 0.0f;
  bool pointerActive = in.pointerDown || in.pointerHeld || in.pointerUp || pressed_;
  SceneObject* hit = (pointerActive || scrolled) ? Raycast(in.pointerPosition) : nullptr;
  data_.pointerCurrentRaycast = hit;

  if (in.pointerDown) {
    UpdateHover(hit);
    Press(hit);
  } else if (pressed_) {
    UpdateHover(hit);
    Drag();
  }
  // Not an else branch: a down and an up in the same frame run Press and then Release, so a quick
  // tap still clicks. ExitAll follows Release, so up and click arrive before the exits.
  if (in.pointerUp && pressed_) {
    Release(hit);
    ExitAll();
  }
  if (scrolled) {
    SceneObject* target = GetEventHandler<IScrollHandler>(hit);
    ExecuteEvent<IScrollHandler>(target, [this](IScrollHandler& h) { h.OnScroll(data_); });
  }
}

void EventSystem::UpdateHover(SceneObject* hit) {
  // Still over the same element, the usual case while a finger rests or drags: nothing to send.
  size_t same = hovered_.size();
  // Compares from the hit upwards against hovered_ from its end, and returns only if both chains
  // run out together at the root.
  for (Transform* t = hit ? &hit->transform() : nullptr; t != nullptr && same > 0; t = t->parent()) {
    if (hovered_[same - 1].Get() != &t->gameObject()) break;
    if (--same == 0 && t->parent() == nullptr) return;
  }
  if (hit == nullptr && hovered_.empty()) return;

  std::vector<SceneObject*> chain;
  for (Transform* t = hit ? &hit->transform() : nullptr; t != nullptr; t = t->parent()) chain.push_back(&t->gameObject());
  std::reverse(chain.begin(), chain.end());

  // Ancestors shared by both chains get no notice: going from root, A, B to root, A, C gives
  // common = 2, so B exits and C enters.
  size_t common = 0;
  while (common < chain.size() && common < hovered_.size() && hovered_[common].Get() == chain[common]) ++common;
  if (common == chain.size() && common == hovered_.size()) return;

  // The new chain is stored before any notice goes out, so a handler that calls
  // IsPointerOverGameObject sees the new state.
  std::vector<Handle<SceneObject>> old = std::move(hovered_);
  hovered_.assign(chain.begin(), chain.end());
  // Exits run deepest first. The test compares before decrementing, so index common is included
  // and the unsigned counter cannot wrap at 0.
  for (size_t i = old.size(); i-- > common;) {
    ExecuteEvent<IPointerExitHandler>(old[i].Get(), [this](IPointerExitHandler& h) { h.OnPointerExit(data_); });
  }
  for (size_t i = common; i < chain.size(); ++i) {
    Handle<SceneObject> target(chain[i]);
    ExecuteEvent<IPointerEnterHandler>(target.Get(), [this](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
  }
}

void EventSystem::ExitAll() { UpdateHover(nullptr); }

void EventSystem::Press(SceneObject* hit) {
  pressed_ = true;
  eligibleForClick_ = true;
  data_.dragging = false;
  data_.pressPosition = data_.position;
  // The jump from the last known position to the press point is not counted as movement.
  data_.delta = {0.0f, 0.0f};

  // A press elsewhere drops the selection; a selectable element re-selects itself on down.
  if (SceneObject* sel = selected_.Get()) {
    bool inside = false;
    for (Transform* t = hit ? &hit->transform() : nullptr; t != nullptr && !inside; t = t->parent()) {
      inside = &t->gameObject() == sel;
    }
    if (!inside) selected_.Reset();
  }

  SceneObject* downTarget = GetEventHandler<IPointerDownHandler>(hit);
  // Without a down handler the click handler takes the press, so Release has something to compare.
  // The drag target is looked up separately and may be another ancestor, such as a list around a
  // tile.
  SceneObject* press = downTarget != nullptr ? downTarget : GetEventHandler<IPointerClickHandler>(hit);
  press_ = press;
  drag_ = GetEventHandler<IDragHandler>(hit);
  data_.pointerPress = press;
  ExecuteEvent<IPointerDownHandler>(downTarget, [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::Drag() {
  SceneObject* drag = drag_.Get();
  if (drag == nullptr) return;
  if (!data_.dragging) {
    // Measured from the press point, not per frame. At the default 10, a move of 6 across and 8 up
    // has length 10 and starts the drag.
    if (glm::length(data_.position - data_.pressPosition) < dragThreshold) return;
    data_.dragging = true;
    ExecuteEvent<IBeginDragHandler>(drag, [this](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    // Dragging through an element (a tile in a scrolled list) cancels its press.
    SceneObject* press = press_.Get();
    // When one object takes both press and drag, its press stays in place.
    if (press != nullptr && press != drag) {
      ExecuteEvent<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
      eligibleForClick_ = false;
      press_.Reset();
      data_.pointerPress = nullptr;
    }
    // The handlers just called may have destroyed the drag target.
    drag = drag_.Get();
    if (drag == nullptr) return;
  }
  if (data_.delta.x != 0.0f || data_.delta.y != 0.0f) {
    ExecuteEvent<IDragHandler>(drag, [this](IDragHandler& h) { h.OnDrag(data_); });
  }
}

void EventSystem::Release(SceneObject* hit) {
  // Local copies let the members be cleared before any handler runs. data_ keeps dragging and
  // pointerPress until the end, so the handlers can still read them.
  Handle<SceneObject> press = press_;
  Handle<SceneObject> drag = drag_;
  bool wasDragging = data_.dragging;
  press_.Reset();
  drag_.Reset();
  pressed_ = false;

  ExecuteEvent<IPointerUpHandler>(press.Get(), [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  SceneObject* clickTarget = GetEventHandler<IPointerClickHandler>(hit);
  // The nearest click handler under the release point must be the object that took the press. If a
  // child took it with a down handler and only its parent handles clicks, no click is sent.
  if (eligibleForClick_ && press.Get() != nullptr && press.Get() == clickTarget) {
    ExecuteEvent<IPointerClickHandler>(clickTarget, [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  }
  if (wasDragging) {
    ExecuteEvent<IEndDragHandler>(drag.Get(), [this](IEndDragHandler& h) { h.OnEndDrag(data_); });
  }
  eligibleForClick_ = false;
  data_.dragging = false;
  data_.pointerPress = nullptr;
}

}  // namespace engine
