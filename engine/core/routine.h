#pragma once
// Frame-stepped routines as coroutines. A routine is written as a function returning Routine
// and awaiting NextFrame(), WaitSeconds(s), WaitSecondsRealtime(s) or WaitUntil(fn). Waits only
// record what they wait for; the scheduler resumes routines once per frame, in start order.
// Take parameters by value: a routine outlives the call that made it.
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/coroutine.h"

namespace engine {

enum class WaitKind : uint8_t { None, NextFrame, Seconds, RealSeconds, Until };

struct WaitState {
  WaitKind kind = WaitKind::None;
  float remaining = 0.0f;
  long sinceFrame = 0;
  std::function<bool()> until;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Release();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Release(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  // Takes ownership away; the scheduler keeps the frame.
  Handle Detach() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Release() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_{};
};

// Identifies a started routine; stays valid (and reads as not running) after it ends.
struct RoutineHandle {
  uint64_t id = 0;
  bool IsRunning() const;
  explicit operator bool() const { return id != 0; }
};

namespace detail {
long CurrentFrame();
struct WaitAwaiter {
  WaitKind kind;
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait.kind = kind;
    h.promise().wait.remaining = seconds;
    h.promise().wait.sinceFrame = CurrentFrame();
  }
  void await_resume() const noexcept {}
};
struct UntilAwaiter {
  std::function<bool()> condition;
  // A condition that already holds does not suspend at all.
  bool await_ready() const { return !condition || condition(); }
  void await_suspend(Routine::Handle h) {
    h.promise().wait.kind = WaitKind::Until;
    h.promise().wait.sinceFrame = CurrentFrame();
    h.promise().wait.until = std::move(condition);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes on the next frame.
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0f}; }
// Resumes on the first frame by which `seconds` of scaled time have passed.
inline detail::WaitAwaiter WaitSeconds(float seconds) { return {WaitKind::Seconds, seconds}; }
// Same in real (unscaled) time: runs on while the time scale is 0.
inline detail::WaitAwaiter WaitSecondsRealtime(float seconds) { return {WaitKind::RealSeconds, seconds}; }
// Resumes on the first frame on which `condition` returns true (at once when it already does).
// g++ 12 destroys a lambda made inside a co_await expression twice: a condition that captures
// anything with a destructor (a smart pointer, a string) is named before the co_await.
inline detail::UntilAwaiter WaitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

}  // namespace engine
