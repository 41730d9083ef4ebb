#pragma once
// The engine's state behind the static facades, one part per job: the components the loop
// calls, the scenes, the objects waiting for release and the routines. Not for game code.
#include "engine/core/component_loop.h"
#include "engine/core/destroy_queue.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_registry.h"

namespace engine {

struct Runtime {
  static Runtime& Get();

  ComponentLoop components;
  SceneRegistry scenes;
  DestroyQueue destroyQueue;
  RoutineScheduler routines;
  // Set while the frame's callbacks run: a scene switch asked for then waits for their end.
  bool inFrame = false;

  // Releases every object without calling components back and forgets everything.
  void Reset();
};

}  // namespace engine
