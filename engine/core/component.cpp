#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine {

Component::~Component() {
  Runtime& rt = Runtime::Get();
  rt.routines.StopAllOf(this);
  rt.components.Unregister(this);
}

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroying_ && owner_ != nullptr && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_ == nullptr || !owner_->activeInHierarchy()) return;
  if (enabled) Runtime::Get().components.MarkLive(this);
  if (enabled && awoken_ && !enableNotified_) {
    enableNotified_ = true;
    OnEnable();
  } else if (!enabled && enableNotified_) {
    enableNotified_ = false;
    OnDisable();
  }
}

void Component::SetPointerTarget(bool on) {
  if (pointerTarget_ == on) return;
  pointerTarget_ = on;
  if (owner_ != nullptr) owner_->CountPointerTargets(owner_, on ? 1 : -1);
}

RoutineHandle Component::StartRoutine(Routine routine) { return Runtime::Get().routines.Start(this, std::move(routine)); }

RoutineHandle Component::StartRoutine(std::string_view name) {
  for (auto& [routineName, factory] : namedRoutines_) {
    if (routineName == name) return StartRoutine(factory());
  }
  Log::Error("Routine '" + std::string(name) + "' couldn't be started: '" + owner_->name() + "' has no routine of that name");
  return {};
}

void Component::RegisterRoutine(std::string name, std::function<Routine()> factory) {
  for (auto& entry : namedRoutines_) {
    if (entry.first == name) {
      entry.second = std::move(factory);
      return;
    }
  }
  namedRoutines_.emplace_back(std::move(name), std::move(factory));
}

void Component::StopRoutine(RoutineHandle handle) { Runtime::Get().routines.Stop(handle.id); }

void Component::StopAllRoutines() { Runtime::Get().routines.StopAllOf(this); }

bool RoutineHandle::IsRunning() const { return id != 0 && Runtime::Get().routines.IsRunning(id); }

namespace detail {

void TypeTable::Insert(const std::type_info* type, std::ptrdiff_t value) {
  // At most half full, so a lookup meets an empty slot soon.
  const size_t oldCapacity = slots_ == nullptr ? 0 : mask_ + 1;
  // With 16 slots, the ninth insert gives 18 > 16 and doubles the table to 32. Capacity stays a
  // power of two, which the mask relies on.
  if ((used_ + 1) * 2 > oldCapacity) {
    const size_t capacity = oldCapacity == 0 ? 16 : oldCapacity * 2;
    Slot* old = slots_;
    slots_ = new Slot[capacity]();
    mask_ = capacity - 1;
    used_ = 0;
    for (size_t i = 0; i < oldCapacity; ++i) {
      // This can't grow again: at most half the old capacity goes into twice the room.
      if (old[i].type != nullptr) Insert(old[i].type, old[i].value);
    }
    delete[] old;
  }
  size_t i = Hash(type) & mask_;
  while (slots_[i].type != nullptr && slots_[i].type != type) i = (i + 1) & mask_;
  if (slots_[i].type == nullptr) ++used_;
  slots_[i] = {type, value};
}

long CurrentFrame() { return Time::frameCount(); }
}  // namespace detail

}  // namespace engine
