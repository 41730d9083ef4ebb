#include "engine/core/runtime.h"

#include <algorithm>
#include <bit>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine {
namespace {
// Subtracting float frame times leaves rounding dust: 0.5 s at 60 fps must end on frame 30,
// not 31. Far below any frame time.
constexpr float kWaitTolerance = 1e-5f;
}  // namespace

Runtime& Runtime::Get() {
  // Never destroyed: objects released at exit must still find it.
  static Runtime* runtime = new Runtime();
  return *runtime;
}

void Runtime::SetBit(std::vector<uint64_t>& bits, size_t index, bool on) {
  const size_t word = index >> 6;
  if (word >= bits.size()) bits.resize(word + 1, 0);
  const uint64_t mask = uint64_t{1} << (index & 63);
  bits[word] = on ? bits[word] | mask : bits[word] & ~mask;
}

void Runtime::Register(Component* component) {
  component->loopIndex_ = components_.size();
  components_.push_back(component);
  SetBit(unstarted_, component->loopIndex_, true);
  SetBit(updates_, component->loopIndex_, component->hasUpdate_);
  SetBit(lateUpdates_, component->loopIndex_, component->hasLateUpdate_);
  SetBit(live_, component->loopIndex_, false);
}

void Runtime::Unregister(Component* component) {
  size_t i = component->loopIndex_;
  if (i < components_.size() && components_[i] == component) {
    components_[i] = nullptr;
    SetBit(live_, i, false);
    SetBit(unstarted_, i, false);
    SetBit(updates_, i, false);
    SetBit(lateUpdates_, i, false);
    ++holes_;
  }
}

void Runtime::MarkLive(Component* component) {
  size_t i = component->loopIndex_;
  if (i < components_.size() && components_[i] == component) SetBit(live_, i, true);
}

void Runtime::SleepUpdate(Component* component) {
  size_t i = component->loopIndex_;
  if (i < components_.size() && components_[i] == component) SetBit(updates_, i, false);
}

void Runtime::WakeUpdate(Component* component) {
  size_t i = component->loopIndex_;
  if (i < components_.size() && components_[i] == component && component->hasUpdate_) SetBit(updates_, i, true);
}

template <class Visit>
void Runtime::Walk(const std::vector<uint64_t>& also, Visit&& visit) {
  // Both lists are indexed afresh each time: a visit may register components and so move them.
  const size_t n = components_.size();
  for (size_t word = 0; (word << 6) < n; ++word) {
    const size_t first = word << 6;
    for (uint64_t bits = live_[word] & also[word]; bits != 0;) {
      const size_t i = first + static_cast<size_t>(std::countr_zero(bits));
      if (i >= n) return;
      visit(i);
      bits = live_[word] & also[word] & (~uint64_t{1} << (i & 63));
    }
  }
}

void Runtime::RunStartAndUpdate() {
  Walk(unstarted_, [this](size_t i) {
    Component* c = components_[i];
    if (!c->isActiveAndEnabled() || c->owner_->IsDestroying()) {
      SetBit(live_, i, false);
      return;
    }
    if (c->started_) return;
    c->started_ = true;
    SetBit(unstarted_, i, false);
    c->Start();
  });
  Walk(updates_, [this](size_t i) {
    Component* c = components_[i];
    if (!c->isActiveAndEnabled() || c->owner_->IsDestroying()) {
      SetBit(live_, i, false);
      return;
    }
    if (c->started_) c->Update();
  });
}

void Runtime::RunLateUpdate() {
  Walk(lateUpdates_, [this](size_t i) {
    Component* c = components_[i];
    if (!c->isActiveAndEnabled() || c->owner_->IsDestroying()) {
      SetBit(live_, i, false);
      return;
    }
    if (c->started_) c->LateUpdate();
  });
}

Scene* Runtime::ActiveScene() {
  if (active_ == nullptr) {
    auto owned = std::unique_ptr<Scene>(new Scene("Untitled"));
    owned->loaded_ = true;
    owned->activated_ = true;
    active_ = owned.get();
    scenes_.insert(scenes_.begin(), std::move(owned));
  }
  return active_;
}

Scene* Runtime::PersistentScene() {
  if (persistent_ == nullptr) {
    auto owned = std::unique_ptr<Scene>(new Scene("DontDestroyOnLoad"));
    owned->loaded_ = true;
    owned->activated_ = true;
    persistent_ = owned.get();
    scenes_.push_back(std::move(owned));
  }
  return persistent_;
}

SceneObject* Runtime::Limbo() {
  if (!limbo_) {
    limbo_ = std::unique_ptr<SceneObject>(new SceneObject("Templates", nullptr));
    limbo_->activeSelf_ = false;
  }
  return limbo_.get();
}

void Runtime::QueueDestroy(SceneObject* object) { destroyQueue_.emplace_back(object); }

void Runtime::NotifyDestroyed(SceneObject& object, bool callbacks) {
  Runtime& rt = *this;
  // Index loops: OnDestroy may add components or children.
  for (size_t i = 0; i < object.components().size(); ++i) {
    Component* c = object.components()[i].get();
    rt.StopRoutinesOf(c);
    if (!callbacks) continue;
    if (c->enableNotified_) {
      c->enableNotified_ = false;
      c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
  }
  for (size_t i = 0; i < object.transform().childCount(); ++i) {
    NotifyDestroyed(object.transform().GetChild(i)->gameObject(), callbacks);
  }
}

void Runtime::Release(SceneObject* object) {
  Handle<SceneObject> alive(object);
  NotifyDestroyed(*object, !tearingDown);
  if (!alive) return;  // a callback destroyed it already
  auto& list = object->parent_ != nullptr ? object->parent_->children_ : object->scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [object](const auto& p) { return p.get() == object; });
  if (it != list.end()) list.erase(it);
}

void Runtime::ReleaseQueued() {
  // Destroying can queue more (OnDestroy destroys another object): drain until empty.
  while (!destroyQueue_.empty()) {
    Handle<SceneObject> next = destroyQueue_.back();
    destroyQueue_.pop_back();
    if (next) Release(next.Get());
  }
  // Walks skip the holes by their cleared bits, so closing them up can wait until they are a
  // good share of the list; closing keeps the order the walks rely on.
  if (holes_ > 0 && holes_ * 4 >= components_.size()) CloseHoles();
}

void Runtime::CloseHoles() {
  size_t w = 0;
  for (size_t r = 0; r < components_.size(); ++r) {
    Component* c = components_[r];
    if (c == nullptr) continue;
    if (w != r) {
      c->loopIndex_ = w;
      components_[w] = c;
      for (auto* bits : {&live_, &unstarted_, &updates_, &lateUpdates_}) {
        SetBit(*bits, w, ((*bits)[r >> 6] >> (r & 63)) & 1);
      }
    }
    ++w;
  }
  components_.resize(w);
  const size_t words = (w + 63) / 64;
  for (auto* bits : {&live_, &unstarted_, &updates_, &lateUpdates_}) {
    bits->resize(words);
    if (w % 64 != 0) bits->back() &= (uint64_t{1} << (w % 64)) - 1;
  }
  holes_ = 0;
}

void Runtime::ReleaseScene(Scene* scene) {
  while (!scene->roots_.empty()) {
    SceneObject* root = scene->roots_.back().get();
    root->MarkDestroying();
    Release(root);
  }
  if (active_ == scene) active_ = nullptr;
}

RoutineHandle Runtime::StartRoutine(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  if (!owner->gameObject().activeInHierarchy()) {
    Log::Error("Routine couldn't be started because the game object '" + owner->gameObject().name() + "' is inactive");
    return {};
  }
  uint64_t id = nextRoutineId_++;
  routines_.push_back({routine.Detach(), owner, owner->id(), id, false});
  Resume(routines_.size() - 1);
  return {id};
}

bool Runtime::Resume(size_t index) {
  Routine::Handle frame = routines_[index].frame;
  frame.promise().wait.kind = WaitKind::None;
  frame.resume();
  // The vector may have grown while the routine ran; the index still names the same entry.
  if (frame.done()) {
    routines_[index].dead = true;
    routinesDirty_ = true;
    return false;
  }
  return true;
}

void Runtime::StopRoutine(uint64_t id) {
  for (auto& e : routines_) {
    if (e.id == id && !e.dead) {
      e.dead = true;
      routinesDirty_ = true;
    }
  }
}

void Runtime::StopRoutinesOf(const Component* owner) {
  for (auto& e : routines_) {
    if (e.owner == owner && !e.dead) {
      e.dead = true;
      routinesDirty_ = true;
    }
  }
}

bool Runtime::IsRoutineRunning(uint64_t id) const {
  for (const auto& e : routines_) {
    if (e.id == id) return !e.dead;
  }
  return false;
}

void Runtime::ResumeRoutines() {
  long frame = Time::frameCount();
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = routines_[i];
    if (e.dead) continue;
    if (!Object::IsAlive(e.ownerId)) {
      e.dead = true;
      routinesDirty_ = true;
      continue;
    }
    WaitState& w = e.frame.promise().wait;
    if (w.sinceFrame >= frame) continue;  // began waiting during this frame
    bool ready = false;
    switch (w.kind) {
      case WaitKind::None:
      case WaitKind::NextFrame: ready = true; break;
      case WaitKind::Seconds:
        w.remaining -= Time::deltaTime();
        ready = w.remaining <= kWaitTolerance;
        break;
      case WaitKind::RealSeconds:
        w.remaining -= Time::unscaledDeltaTime();
        ready = w.remaining <= kWaitTolerance;
        break;
      case WaitKind::Until:
        ready = !w.until || w.until();
        break;
    }
    if (!ready || routines_[i].dead) continue;
    if (w.kind == WaitKind::Until) w.until = nullptr;
    Resume(i);
  }
  CompactRoutines();
}

void Runtime::CompactRoutines() {
  if (!routinesDirty_) return;
  routinesDirty_ = false;
  size_t w = 0;
  for (size_t r = 0; r < routines_.size(); ++r) {
    if (routines_[r].dead) {
      routines_[r].frame.destroy();
      continue;
    }
    routines_[w++] = routines_[r];
  }
  routines_.resize(w);
}

void Runtime::Reset() {
  tearingDown = true;
  for (auto& e : routines_) e.dead = true;
  routinesDirty_ = true;
  CompactRoutines();
  destroyQueue_.clear();
  while (!scenes_.empty()) {
    ReleaseScene(scenes_.back().get());
    scenes_.pop_back();
  }
  active_ = nullptr;
  persistent_ = nullptr;
  limbo_.reset();
  for (auto& e : routines_) e.dead = true;
  routinesDirty_ = true;
  CompactRoutines();
  components_.clear();
  live_.clear();
  unstarted_.clear();
  updates_.clear();
  lateUpdates_.clear();
  holes_ = 0;
  nextRoutineId_ = 1;
  inFrame = false;
  tearingDown = false;
}

}  // namespace engine
