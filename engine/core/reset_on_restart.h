#pragma once
// Process-wide state that points into the scenes (event hubs, registries, remembered
// instances) must start afresh when the game starts again in the same process. Whatever holds
// some registers its reset once, where it is defined, with a static ResetOnRestart, so that no
// list elsewhere has to know it. All runs every registered reset, in no order to rely on;
// Loop::Reset runs them after the engine's own.
namespace engine {

class ResetOnRestart {
 public:
  using Reset = void (*)();
  explicit ResetOnRestart(Reset reset);
  ResetOnRestart(const ResetOnRestart&) = delete;
  ResetOnRestart& operator=(const ResetOnRestart&) = delete;

  static void All();
};

}  // namespace engine
