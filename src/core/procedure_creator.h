#pragma once
// Runs frame-stepped routines on behalf of plain modules: delayed procedures (with ids, names,
// cancellation and a global stop/resume), condition waits and frame waits. Every operation is
// static and runs on the scene's one ProcedureCreator; without one it logs an error and does
// nothing.
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "src/core/common.h"
#include "src/core/singleton.h"
#include "src/core/wait_proc.h"

namespace game {

class ProcedureCreator : public SingletonDontDestroy<ProcedureCreator> {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  static engine::RoutineHandle CreateRoutine(engine::Routine routine);
  // Starts the routine registered on the instance under `name` (RegisterRoutine).
  static engine::RoutineHandle CreateRoutine(std::string_view name);

  // Runs `procedure` after `time` seconds of game time. Returns its id (from 1, never reused),
  // or 0 when there is no ProcedureCreator to run it.
  static int WaitForProcedure(float time, std::function<void()> procedure, std::string procName = "");
  static void CancelDelayedProcedure(int procId);
  static void CancelDelayedProceduresWithName(const std::string& procName);
  // Stops every routine of the instance (frame and condition waits and CreateRoutine routines
  // are lost) and notes the stop time of every pending delayed procedure.
  static void StopAllDelayedProcedures();
  // Re-arms every pending delayed procedure with what was left of its delay at the stop.
  static void ResumeAllDelayedProcedures();

  static void WaitForCondition(std::function<bool()> condition, EmptyDelegate procedure);
  // n <= 0 runs `procedure` at once; otherwise n frames later.
  static void WaitForFramesCount(int framesCount, EmptyDelegate procedure);
  static void WaitForOneFrame(std::function<void()> procedure);

  static bool IsPending(int procId) { return _procPool.contains(procId); }
  static size_t PendingCount() { return _procPool.size(); }

  // The wall clock of the stop/resume bookkeeping; an empty clock restores the system clock.
  static void SetClock(Clock clock);
  // Forgets every pending procedure and the stop flag (a fresh game, tests). Ids keep counting.
  static void ClearDelayedProcedures();

 private:
  static ProcedureCreator* Require(const char* operation);
  static std::chrono::system_clock::time_point Now();
  static engine::Routine WaitRoutine(int id, float time, std::function<void()> procedure);
  static engine::Routine ConditionRoutine(std::function<bool()> condition, EmptyDelegate procedure);
  static engine::Routine FramesRoutine(int framesCount, EmptyDelegate procedure);
  static engine::Routine OneFrameRoutine(EmptyDelegate procedure);

  static inline int _curMaxId = 0;
  static inline std::map<int, WaitProc> _procPool;
  static inline bool _isStopped = false;
  static inline Clock _clock;
};

}  // namespace game
