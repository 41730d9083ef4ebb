// One frame of the loop with 1,000 active components; the steady state must not allocate.
#include <benchmark/benchmark.h>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/scene_object.h"
#include "engine/core/tween.h"
#include "support/alloc_counter.h"

namespace {

class Ticker : public engine::Component {
 public:
  void Update() override { benchmark::DoNotOptimize(++ticks_); }
  engine::Routine Tick() {
    for (;;) {
      ++ticks_;
      co_await engine::NextFrame();
    }
  }
  float value = 0.0f;

 private:
  long ticks_ = 0;
};

// Steps one frame per benchmark iteration and reports the heap allocations per frame.
uint64_t StepCountingAllocations(benchmark::State& state) {
  uint64_t frames = 0;
  const uint64_t before = bench_support::AllocCount();
  for (auto _ : state) {
    engine::Loop::Step(1.0f / 60.0f);
    ++frames;
  }
  const uint64_t allocs = bench_support::AllocCount() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(frames > 0 ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0);
  return frames;
}

void BM_LoopStep(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Loop::Reset();
  engine::HeadlessBackend backend;
  const int count = static_cast<int>(state.range(0));
  uint64_t setupStart = bench_support::AllocCount();
  for (int i = 0; i < count; ++i) engine::SceneObject::Create("Ticker")->AddComponent<Ticker>();
  if (bench_support::AllocCount() == setupStart) {
    // Building the scene surely allocates: a zero here means the counter is not linked in.
    state.SkipWithError("allocation counter not active");
    return;
  }
  // Warm up: Start runs and every list reaches its working size.
  for (int i = 0; i < 3; ++i) engine::Loop::Step(1.0f / 60.0f);

  const uint64_t frames = StepCountingAllocations(state);
  state.SetItemsProcessed(static_cast<int64_t>(frames) * count);
  engine::Loop::Reset();
}
BENCHMARK(BM_LoopStep)->Arg(1000);

// The same frame with a routine and a running tween (with an update callback too big for
// std::function's inline buffer) on each of 200 objects.
void BM_LoopStepRoutinesTweens(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Loop::Reset();
  engine::HeadlessBackend backend;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto* t = engine::SceneObject::Create("Ticker")->AddComponent<Ticker>();
    t->StartRoutine(t->Tick());
    double a = 1.0, b = 2.0, c = 3.0;
    engine::Tweens::To([t] { return t->value; }, [t](float v) { t->value = v; }, 1.0f, 1e9f)
        .OnUpdate([t, a, b, c] { benchmark::DoNotOptimize(a + b + c + t->value); });
  }
  for (int i = 0; i < 3; ++i) engine::Loop::Step(1.0f / 60.0f);

  StepCountingAllocations(state);
  engine::Loop::Reset();
}
BENCHMARK(BM_LoopStepRoutinesTweens)->Arg(200);

}  // namespace
