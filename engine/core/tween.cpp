#include "engine/core/tween.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine {

// Tween's constructor and fields are protected; this friend opens them to the file-local functions
// below.
struct TweenAccess {
  static Tween Make(uint32_t index, uint32_t generation) { return Tween(index, generation); }
  static uint32_t Index(const Tween& t) { return t.index_; }
  static uint32_t Generation(const Tween& t) { return t.generation_; }
};

namespace {

Tween Make(uint32_t index, uint32_t generation) { return TweenAccess::Make(index, generation); }

enum class Kind { Float, Colour, Move, Scale, Sequence };

// The start is in seconds from the beginning of the sequence, after the sequence's own delay.
struct SequenceItem {
  float start = 0.0f;
  Tween tween;                     // empty for callbacks and intervals
  std::function<void()> callback;  // empty for tweens and intervals
  bool fired = false;
};

// Allocate and Release reset a slot by assigning a fresh TweenData, so the defaults here are the
// state of every new tween.
struct TweenData {
  // Allocate raises this before handing out a slot, so a first use has 1, and 0 can stand for an
  // empty handle.
  uint32_t generation = 0;
  bool active = false;
  Kind kind = Kind::Float;
  std::function<float()> getFloat;
  std::function<void(float)> setFloat;
  std::function<Color()> getColour;
  std::function<void(Color)> setColour;
  float fromFloat = 0.0f, toFloat = 0.0f;
  Color fromColour, toColour;
  Vector3 fromVector{0.0f}, toVector{0.0f};
  Handle<SceneObject> target;
  Axis axis = Axis::X;
  Space space = Space::World;
  bool linked = false;
  Handle<SceneObject> link;
  float duration = 0.0f;
  float delay = 0.0f;
  float elapsed = 0.0f;  // includes the delay
  // Advance skips a tween in the frame that made it, so its first step is not a frame time that
  // passed before it existed.
  long createdFrame = 0;
  bool started = false;
  bool completed = false;
  bool inSequence = false;
  bool ignoreTimeScale = false;
  Ease ease = kDefaultEase;
  int id = 0;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  std::vector<SequenceItem> items;
  float sequenceDuration = 0.0f;
  float lastAppendStart = 0.0f;
};

// Allocated and not deleted, so the pool is still there while other statics are destroyed at exit.
// Each tween has its own allocation, so its address holds when the vector grows.
std::vector<std::unique_ptr<TweenData>>& Slots() {
  static auto* slots = new std::vector<std::unique_ptr<TweenData>>();
  return *slots;
}
std::vector<uint32_t>& FreeSlots() {
  static auto* free = new std::vector<uint32_t>();
  return *free;
}

// Null for an empty handle, an ended tween or a slot that now holds a newer one. The pointer
// describes this tween only until its slot is released.
TweenData* Resolve(uint32_t index, uint32_t generation) {
  auto& slots = Slots();
  if (generation == 0 || index >= slots.size()) return nullptr;
  TweenData* d = slots[index].get();
  return d->active && d->generation == generation ? d : nullptr;
}

std::pair<uint32_t, TweenData*> Allocate(Kind kind, float duration) {
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.push_back(std::make_unique<TweenData>());
  }
  TweenData* d = slots[index].get();
  // The generation outlives the reset. Slot 3 last used at generation 4 returns as 5, so old
  // handles (3, 4) no longer resolve.
  uint32_t generation = d->generation + 1;
  *d = TweenData{};
  d->generation = generation;
  d->active = true;
  d->kind = kind;
  d->duration = std::max(0.0f, duration);
  d->createdFrame = Time::frameCount();
  return {index, d};
}

void Release(uint32_t index) {
  TweenData* d = Slots()[index].get();
  uint32_t generation = d->generation;
  // The steps are taken out before the reset so they can be killed once this slot is already free.
  // Ending a sequence thus ends its steps, without calling their callbacks; steps that are not
  // tweens hold an empty handle, on which Kill does nothing.
  std::vector<SequenceItem> items = std::move(d->items);
  *d = TweenData{};
  d->generation = generation;
  FreeSlots().push_back(index);
  for (auto& item : items) item.tween.Kill(false);
}

float GetAxis(const Vector3& v, Axis axis) { return axis == Axis::X ? v.x : axis == Axis::Y ? v.y : v.z; }
void SetAxis(Vector3& v, Axis axis, float value) {
  if (axis == Axis::X) v.x = value;
  else if (axis == Axis::Y) v.y = value;
  else v.z = value;
}

// A getter and setter tween without a link has no object to check and counts as alive.
bool TargetsAlive(const TweenData& d) {
  if (d.linked && !d.link) return false;
  if ((d.kind == Kind::Move || d.kind == Kind::Scale) && !d.target) return false;
  return true;
}

// Runs on the first GoTo past the delay, so in a sequence a step starts from whatever value the
// earlier steps left.
void CaptureStart(TweenData& d) {
  d.started = true;
  switch (d.kind) {
    case Kind::Float: d.fromFloat = d.getFloat ? d.getFloat() : 0.0f; break;
    case Kind::Colour: d.fromColour = d.getColour ? d.getColour() : Color(); break;
    case Kind::Move: {
      Transform& t = d.target->transform();
      d.fromFloat = GetAxis(d.space == Space::Local ? t.localPosition() : t.position(), d.axis);
      break;
    }
    case Kind::Scale: d.fromVector = d.target->transform().localScale(); break;
    case Kind::Sequence: break;
  }
}

void Apply(TweenData& d, float t) {
  float e = EaseValue(d.ease, t);
  switch (d.kind) {
    case Kind::Float:
      // Unclamped, so an ease that leaves the 0 to 1 range carries through: from 10 to 20 with e =
      // 1.1 gives 21.
      if (d.setFloat) d.setFloat(math::LerpUnclamped(d.fromFloat, d.toFloat, e));
      break;
    case Kind::Colour:
      if (d.setColour) {
        const Color& a = d.fromColour;
        const Color& b = d.toColour;
        d.setColour({a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e, a.a + (b.a - a.a) * e});
      }
      break;
    case Kind::Move: {
      Transform& tr = d.target->transform();
      float v = math::LerpUnclamped(d.fromFloat, d.toFloat, e);
      if (d.space == Space::Local) {
        Vector3 p = tr.localPosition();
        SetAxis(p, d.axis, v);
        tr.SetLocalPosition(p);
      } else {
        // The position is read afresh and one axis replaced, so moves on different axes of one
        // object can run together.
        Vector3 p = tr.position();
        SetAxis(p, d.axis, v);
        tr.SetPosition(p);
      }
      break;
    }
    case Kind::Scale:
      d.target->transform().SetLocalScale(d.fromVector + (d.toVector - d.fromVector) * e);
      break;
    case Kind::Sequence: break;
  }
}

// Puts tween `index` at `local` seconds (delay included). Returns true when it has reached its
// end. Callbacks may create, kill or reuse tweens: every access after one re-resolves.
bool GoTo(uint32_t index, uint32_t generation, float local);

bool GoToSequence(uint32_t index, uint32_t generation, float local) {
  for (size_t i = 0;; ++i) {
    // Looked up again for each step, since the step before may have killed the sequence or added
    // to its items.
    TweenData* d = Resolve(index, generation);
    if (d == nullptr) return true;
    if (i >= d->items.size()) break;
    SequenceItem& item = d->items[i];
    if (local < item.start) continue;
    if (item.callback) {
      if (item.fired) continue;
      // Set before the call, so a callback that completes this same sequence does not run itself
      // again.
      item.fired = true;
      auto callback = std::move(item.callback);  // the item may move while it runs
      item.callback = [] {};
      callback();
    } else if (TweenAccess::Generation(item.tween) != 0) {
      Tween child = item.tween;
      // The step gets time counted from its own start: at 2.5 s, a step starting at 2 s is put at
      // 0.5 s. Its own delay is taken off inside GoTo.
      GoTo(TweenAccess::Index(child), TweenAccess::Generation(child), local - item.start);
    }
  }
  TweenData* d = Resolve(index, generation);
  // The end is decided by the length, not by the steps, so a closing interval is waited out.
  return d == nullptr || local >= d->sequenceDuration;
}

bool GoTo(uint32_t index, uint32_t generation, float local) {
  TweenData* d = Resolve(index, generation);
  // Finished steps stop here, so a sequence passing over them each frame neither applies nor
  // completes them again.
  if (d == nullptr || d->completed) return true;
  // A step of a sequence whose object is gone: skipped silently, the sequence goes on.
  if (!TargetsAlive(*d)) return true;
  if (local < d->delay) return false;
  if (d->kind == Kind::Sequence) {
    if (!d->started) d->started = true;
    if (!GoToSequence(index, generation, local - d->delay)) return false;
  } else {
    if (!d->started) CaptureStart(*d);
    // With delay 1 and duration 2, local time 2 gives t = 0.5, and 3 or more gives 1. A zero
    // duration goes straight to 1, avoiding the division.
    float t = d->duration > 0.0f ? std::min((local - d->delay) / d->duration, 1.0f) : 1.0f;
    Apply(*d, t);
    if (d->onUpdate) {
      // Moved out, not copied (a copy may allocate every frame: BM_LoopStepRoutinesTweens
      // counts them); put back unless the callback killed the tween or set another one.
      auto onUpdate = std::move(d->onUpdate);
      d->onUpdate = nullptr;
      onUpdate();
      if (TweenData* again = Resolve(index, generation); again != nullptr && !again->onUpdate) {
        again->onUpdate = std::move(onUpdate);
      }
    }
    d = Resolve(index, generation);
    if (d == nullptr) return true;
    if (t < 1.0f) return false;
  }
  d = Resolve(index, generation);
  if (d == nullptr) return true;
  // Marked before the callback, so Kill(true) from inside it does not complete the tween twice.
  d->completed = true;
  if (d->onComplete) {
    // Moved out so that the callback may release this slot without destroying the function being
    // run.
    auto onComplete = std::move(d->onComplete);
    d->onComplete = nullptr;
    onComplete();
  }
  return true;
}

float TotalDuration(const TweenData& d) {
  return d.delay + (d.kind == Kind::Sequence ? d.sequenceDuration : d.duration);
}

}  // namespace

bool Tween::IsActive() const { return Resolve(index_, generation_) != nullptr; }
float Tween::Elapsed() const {
  TweenData* d = Resolve(index_, generation_);
  return d ? std::max(0.0f, d->elapsed - d->delay) : 0.0f;
}
float Tween::Duration() const {
  TweenData* d = Resolve(index_, generation_);
  return d ? (d->kind == Kind::Sequence ? d->sequenceDuration : d->duration) : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenData* d = Resolve(index_, generation_)) d->ease = ease;
  return *this;
}
// Set it before adding the tween to a sequence: Append and Join measure the length at that moment,
// and a later change does not shift the other steps.
Tween& Tween::SetDelay(float seconds) {
  if (TweenData* d = Resolve(index_, generation_)) d->delay = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  if (TweenData* d = Resolve(index_, generation_)) d->ignoreTimeScale = ignoreTimeScale;
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenData* d = Resolve(index_, generation_)) d->onComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (TweenData* d = Resolve(index_, generation_)) d->onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::SetLink(SceneObject& object) {
  if (TweenData* d = Resolve(index_, generation_)) {
    d->linked = true;
    d->link = Handle<SceneObject>(&object);
  }
  return *this;
}
Tween& Tween::SetId(int id) {
  if (TweenData* d = Resolve(index_, generation_)) d->id = id;
  return *this;
}

void Tween::Kill(bool complete) {
  TweenData* d = Resolve(index_, generation_);
  if (d == nullptr) return;
  // The target time includes the delay, so even a waiting tween reaches its end. On a sequence
  // this also finishes the remaining steps and runs their callbacks.
  if (complete && !d->completed && TargetsAlive(*d)) GoTo(index_, generation_, TotalDuration(*d));
  // Checked again because a callback in the jump may already have killed it.
  if (Resolve(index_, generation_) != nullptr) Release(index_);
}

// With the sequence at 2 s, a tween of delay 0.5 and duration 1 starts at 2 and brings the length
// to 3.5. The inSequence flag keeps Advance from driving it a second time.
Sequence& Sequence::Append(Tween tween) {
  TweenData* d = Resolve(index_, generation_);
  TweenData* child = Resolve(tween.index_, tween.generation_);
  if (d == nullptr || child == nullptr) return *this;
  child->inSequence = true;
  SequenceItem item;
  item.start = d->sequenceDuration;
  item.tween = tween;
  d->lastAppendStart = item.start;
  d->sequenceDuration += TotalDuration(*child);
  d->items.push_back(std::move(item));
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  TweenData* d = Resolve(index_, generation_);
  TweenData* child = Resolve(tween.index_, tween.generation_);
  if (d == nullptr || child == nullptr) return *this;
  child->inSequence = true;
  SequenceItem item;
  item.start = d->lastAppendStart;
  item.tween = tween;
  // Grows only if the joined tween ends later: with a step at 2 and length 3.5, joining 1 s leaves
  // 3.5, joining 3 s gives 5.
  d->sequenceDuration = std::max(d->sequenceDuration, item.start + TotalDuration(*child));
  d->items.push_back(std::move(item));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  TweenData* d = Resolve(index_, generation_);
  if (d == nullptr) return *this;
  SequenceItem item;
  item.start = d->sequenceDuration;
  // An empty function is replaced by one that does nothing, so the item still counts as a
  // callback. It takes no time, and a tween joined next starts at the same moment.
  item.callback = callback ? std::move(callback) : [] {};
  d->lastAppendStart = item.start;
  d->items.push_back(std::move(item));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  TweenData* d = Resolve(index_, generation_);
  if (d == nullptr) return *this;
  // An interval adds no item, only length. A tween joined after it plays from the interval's
  // beginning.
  d->lastAppendStart = d->sequenceDuration;
  d->sequenceDuration += std::max(0.0f, seconds);
  return *this;
}


Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  auto [index, d] = Allocate(Kind::Float, duration);
  d->getFloat = std::move(getter);
  d->setFloat = std::move(setter);
  d->toFloat = end;
  return Make(index, d->generation);
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
  auto [index, d] = Allocate(Kind::Colour, duration);
  d->getColour = std::move(getter);
  d->setColour = std::move(setter);
  d->toColour = end;
  return Make(index, d->generation);
}

Tween Tweens::Move(Transform& target, Axis axis, float end, float duration, Space space) {
  auto [index, d] = Allocate(Kind::Move, duration);
  // Held as a handle to the object, not a pointer to its transform, so its destruction can be
  // noticed.
  d->target = Handle<SceneObject>(&target.gameObject());
  d->axis = axis;
  d->space = space;
  d->toFloat = end;
  return Make(index, d->generation);
}

Tween Tweens::Scale(Transform& target, const Vector3& end, float duration) {
  auto [index, d] = Allocate(Kind::Scale, duration);
  d->target = Handle<SceneObject>(&target.gameObject());
  d->toVector = end;
  return Make(index, d->generation);
}

Tween Tweens::Scale(Transform& target, float end, float duration) { return Scale(target, Vector3(end), duration); }

Sequence Tweens::NewSequence() {
  auto [index, d] = Allocate(Kind::Sequence, 0.0f);
  Sequence s;
  s.index_ = index;
  s.generation_ = d->generation;
  return s;
}

int Tweens::Kill(int id, bool complete) {
  int killed = 0;
  auto& slots = Slots();
  // The size is read each round because completion callbacks may add slots; a new tween with the
  // same id in a later slot is killed as well.
  for (size_t i = 0; i < slots.size(); ++i) {
    TweenData* d = slots[i].get();
    // Steps are left to their sequence. Tweens given no id have id 0, so Kill(0) matches them.
    if (!d->active || d->inSequence || d->id != id) continue;
    Make(static_cast<uint32_t>(i), d->generation).Kill(complete);
    ++killed;
  }
  return killed;
}

void Tweens::KillAll() {
  auto& slots = Slots();
  for (size_t i = 0; i < slots.size(); ++i) {
    // Releases directly, so no completion callbacks run. Steps freed with their sequence are
    // inactive by the time the loop meets them.
    if (slots[i]->active) Release(static_cast<uint32_t>(i));
  }
}

int Tweens::ActiveCount() {
  int n = 0;
  // Steps inside sequences are counted too.
  for (auto& d : Slots()) n += d->active ? 1 : 0;
  return n;
}

void Tweens::Advance(float scaledDelta, float unscaledDelta) {
  auto& slots = Slots();
  long frame = Time::frameCount();
  // Fixed before the loop: tweens made by callbacks in new slots wait for the next call, and those
  // in reused slots are held back by createdFrame.
  size_t n = slots.size();
  for (size_t i = 0; i < n; ++i) {
    TweenData* d = slots[i].get();
    if (!d->active || d->inSequence || d->createdFrame >= frame) continue;
    uint32_t index = static_cast<uint32_t>(i);
    uint32_t generation = d->generation;
    if (!TargetsAlive(*d)) {
      Release(index);
      continue;
    }
    d->elapsed += d->ignoreTimeScale ? unscaledDelta : scaledDelta;
    // The check by generation matters: a callback may have killed this tween and put a new one in
    // its slot, which must not be released here.
    if (GoTo(index, generation, d->elapsed) && Resolve(index, generation) != nullptr) Release(index);
  }
}

// Slots and their generations are kept, so handles from before the reset cannot match tweens made
// after it.
void Tweens::Reset() {
  auto& slots = Slots();
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i]->active) Release(static_cast<uint32_t>(i));
  }
}

}  // namespace engine
