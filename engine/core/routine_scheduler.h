#pragma once
// Runs the frame-stepped routines of components: each starts at once up to its first wait and
// is resumed at one point of the frame, in start order, when its wait is over. A routine ends
// with its component's object (deactivated or destroyed). Engine-internal.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class Component;

class RoutineScheduler {
 public:
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(uint64_t id);
  void StopAllOf(const Component* owner);
  bool IsRunning(uint64_t id) const;
  // Resumes every routine whose wait is over this frame.
  void ResumeDue();
  // Frees the frames of routines that ended.
  void Compact();
  void Reset();

 private:
  struct Entry {
    Routine::Handle frame;
    Component* owner;
    ObjectId ownerId;
    uint64_t id;
    bool dead;
  };
  bool Resume(size_t index);

  std::vector<Entry> routines_;
  uint64_t nextId_ = 1;
  bool dirty_ = false;
};

}  // namespace engine
