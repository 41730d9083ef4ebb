#include "engine/core/routine_scheduler.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine {
namespace {
// Subtracting float frame times leaves rounding dust: 0.5 s at 60 fps must end on frame 30,
// not 31. Far below any frame time.
constexpr float kWaitTolerance = 1e-5f;
}  // namespace

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  if (!owner->gameObject().activeInHierarchy()) {
    Log::Error("Routine couldn't be started because the game object '" + owner->gameObject().name() + "' is inactive");
    return {};
  }
  const uint64_t id = nextId_++;
  routines_.push_back({routine.Detach(), owner, owner->id(), id, false});
  Resume(routines_.size() - 1);
  return {id};
}

bool RoutineScheduler::Resume(size_t index) {
  Routine::Handle frame = routines_[index].frame;
  frame.promise().wait.kind = WaitKind::None;
  frame.resume();
  // The vector may have grown while the routine ran; the index still names the same entry.
  if (frame.done()) {
    routines_[index].dead = true;
    dirty_ = true;
    return false;
  }
  return true;
}

void RoutineScheduler::Stop(uint64_t id) {
  for (auto& e : routines_) {
    if (e.id == id && !e.dead) {
      e.dead = true;
      dirty_ = true;
    }
  }
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  for (auto& e : routines_) {
    if (e.owner == owner && !e.dead) {
      e.dead = true;
      dirty_ = true;
    }
  }
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
  for (const auto& e : routines_) {
    if (e.id == id) return !e.dead;
  }
  return false;
}

void RoutineScheduler::ResumeDue() {
  const long frame = Time::frameCount();
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = routines_[i];
    if (e.dead) continue;
    if (!Object::IsAlive(e.ownerId)) {
      e.dead = true;
      dirty_ = true;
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
  Compact();
}

void RoutineScheduler::Compact() {
  if (!dirty_) return;
  dirty_ = false;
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

void RoutineScheduler::Reset() {
  for (auto& e : routines_) e.dead = true;
  dirty_ = true;
  Compact();
  nextId_ = 1;
}

}  // namespace engine
