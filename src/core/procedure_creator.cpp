/*
 * Keeps each delayed procedure in a static pool under its id, while a routine on the scene
 * instance does the waiting. The routine looks its id up again when it wakes, so cancelling is
 * just erasing the entry. A global stop ends the routines but keeps the entries, and a resume
 * starts new routines from them with the remaining delay. Condition and frame waits have no entry,
 * so a resume cannot bring them back.
 */
#include "src/core/procedure_creator.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "src/core/delegates_extensions.h"
#include "src/core/guid.h"

namespace game {

// Shared gate of the operations that need the instance; `operation` only names the caller in the
// log. Callers must handle null.
ProcedureCreator* ProcedureCreator::Require(const char* operation) {
  ProcedureCreator* instance = Instance();
  if (instance == nullptr) {
    engine::Log::Error(std::string("ProcedureCreator.") + operation + ": no ProcedureCreator in the scene, skipped");
  }
  return instance;
}

std::chrono::system_clock::time_point ProcedureCreator::Now() {
  return _clock ? _clock() : std::chrono::system_clock::now();
}

void ProcedureCreator::SetClock(Clock clock) { _clock = std::move(clock); }

// Wait routines already running are not stopped here; they wake, miss their id and end. As ids
// keep counting, such a leftover can never match a newer entry.
void ProcedureCreator::ClearDelayedProcedures() {
  _procPool.clear();
  _isStopped = false;
}

engine::RoutineHandle ProcedureCreator::CreateRoutine(engine::Routine routine) {
  ProcedureCreator* instance = Require("CreateRoutine");
  return instance != nullptr ? instance->StartRoutine(std::move(routine)) : engine::RoutineHandle{};
}

engine::RoutineHandle ProcedureCreator::CreateRoutine(std::string_view name) {
  ProcedureCreator* instance = Require("CreateRoutine");
  return instance != nullptr ? instance->StartRoutine(name) : engine::RoutineHandle{};
}

// The entry goes into the pool before the routine starts, because the routine runs the procedure
// only if it finds its id there. Without an instance nothing is stored and no id is used up.
int ProcedureCreator::WaitForProcedure(float time, std::function<void()> procedure, std::string procName) {
  ProcedureCreator* instance = Require("WaitForProcedure");
  if (instance == nullptr) return 0;
  WaitProc proc;
  proc.del = std::move(procedure);
  proc.time = time;
  proc.startTime = Now();
  // Unnamed procedures get a unique name, so that cancelling by an empty name matches none.
  proc.name = procName.empty() ? Guid::NewGuid() : std::move(procName);
  // Incremented before use, so the first id is 1 and 0 stays free to mean failure.
  int id = ++_curMaxId;
  // Delay and procedure are copied out first, since `proc` is moved into the pool below. The pool
  // keeps its own copy of the procedure for a later resume.
  float delay = proc.time;
  std::function<void()> del = proc.del;
  _procPool.emplace(id, std::move(proc));
  instance->StartRoutine(WaitRoutine(id, delay, std::move(del)));
  return id;
}

// Parameters are taken by value so that they live in the coroutine across the wait.
engine::Routine ProcedureCreator::WaitRoutine(int id, float time, std::function<void()> procedure) {
  co_await engine::WaitSeconds(time);
  // The entry was cancelled or cleared during the wait.
  if (!_procPool.contains(id)) co_return;
  if (!procedure) {
    // Invoking an empty procedure would abort the game; it stays pending like one that failed.
    engine::Log::Error("Delayed procedure " + std::to_string(id) + " has nothing to run");
    co_return;
  }
  procedure();
  // Erased only after the call, so IsPending(id) is still true while the procedure runs. Erasing
  // by id also does no harm if the procedure cancelled itself.
  _procPool.erase(id);
}

void ProcedureCreator::CancelDelayedProcedure(int procId) { _procPool.erase(procId); }

// Ids are gathered first because erasing inside the loop would invalidate its iterator. Names need
// not be unique; every match is cancelled.
void ProcedureCreator::CancelDelayedProceduresWithName(const std::string& procName) {
  std::vector<int> ids;
  for (const auto& [id, proc] : _procPool) {
    if (proc.name == procName) ids.push_back(id);
  }
  for (int id : ids) CancelDelayedProcedure(id);
}

void ProcedureCreator::StopAllDelayedProcedures() {
  ProcedureCreator* instance = Require("StopAllDelayedProcedures");
  if (instance == nullptr) return;
  instance->StopAllRoutines();
  auto now = Now();
  for (auto& [id, proc] : _procPool) proc.stopTime = now;
  _isStopped = true;
}

void ProcedureCreator::ResumeAllDelayedProcedures() {
  if (!_isStopped) return;
  // Checked before the flag is cleared, so a resume that finds no instance leaves the stop in
  // force and can be repeated.
  ProcedureCreator* instance = Require("ResumeAllDelayedProcedures");
  if (instance == nullptr) return;
  _isStopped = false;
  auto now = Now();
  // Copy the ids first: a re-armed wait of 0 s still waits a frame, but stay safe if it does not.
  std::vector<int> ids;
  for (const auto& [id, proc] : _procPool) ids.push_back(id);
  for (int id : ids) {
    auto it = _procPool.find(id);
    if (it == _procPool.end()) continue;
    WaitProc& proc = it->second;
    // Scheduled during the stop: its wait routine was never stopped and still runs.
    if (!proc.stopTime) continue;
    // Time already served before the stop. A 5 s delay stopped after 2 s has 3 s left; if it is
    // stopped again 1 s after the resume, 2 s remain.
    float armed = std::chrono::duration<float>(*proc.stopTime - proc.startTime).count();
    // Clamped because the measured time can exceed the delay.
    proc.time = std::max(0.0f, proc.time - armed);
    // The next cycle measures from this re-arm, not from the first scheduling.
    proc.startTime = now;
    // An empty stopTime marks the entry as running, so a later resume skips it unless another stop
    // comes first.
    proc.stopTime.reset();
    instance->StartRoutine(WaitRoutine(id, proc.time, proc.del));
  }
}

void ProcedureCreator::WaitForCondition(std::function<bool()> condition, EmptyDelegate procedure) {
  if (ProcedureCreator* instance = Require("WaitForCondition")) {
    instance->StartRoutine(ConditionRoutine(std::move(condition), std::move(procedure)));
  }
}

void ProcedureCreator::WaitForFramesCount(int framesCount, EmptyDelegate procedure) {
  if (ProcedureCreator* instance = Require("WaitForFramesCount")) {
    instance->StartRoutine(FramesRoutine(framesCount, std::move(procedure)));
  }
}

void ProcedureCreator::WaitForOneFrame(std::function<void()> procedure) {
  if (ProcedureCreator* instance = Require("WaitForOneFrame")) {
    instance->StartRoutine(OneFrameRoutine(std::move(procedure)));
  }
}

engine::Routine ProcedureCreator::ConditionRoutine(std::function<bool()> condition, EmptyDelegate procedure) {
  co_await engine::WaitUntil(std::move(condition));
  SafeInvoke(procedure);
}

// Counts down its own copy: 3 waits three frames, while zero or less skips the loop.
engine::Routine ProcedureCreator::FramesRoutine(int framesCount, EmptyDelegate procedure) {
  while (framesCount > 0) {
    --framesCount;
    co_await engine::NextFrame();
  }
  SafeInvoke(procedure);
}

engine::Routine ProcedureCreator::OneFrameRoutine(EmptyDelegate procedure) {
  co_await engine::NextFrame();
  SafeInvoke(procedure);
}

}  // namespace game
