// BM_DemoPlayLoop runs the headless demo as `glowgate --headless --demo --frames 3600 --seed 11`
// does, minus its screenshots: RunDemo from the start-up scene to the summary, in a fresh data
// folder each time, with the demo's looking at the screen, its taps and drags and the interface
// answering them. The play counters run from the end of the first frame to the last one;
// startup_ms is the start-up scene and the first frame.
//
// BM_LevelPlayLoop is the level's play alone: the good bot plays a new player's levels for a
// minute of game time (at most four levels ended) in the level scene without its windows; a won
// level moves on to the next world, a lost run takes its continue when offered and is given up
// otherwise. Building the scene (templates, pools, the static data with its world pictures) is
// left out of the timing and reported on its own as scene_build_us.
//
// BM_DenseLevelSoak plays 10,000 frames of the densest level at top speed, level after level,
// and fails when anything after the first level allocates.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/random.h"
#include "src/core/ui_event_manager.h"
#include "src/level/level_controller.h"
#include "src/level/level_spawner.h"
#include "src/level/level_state.h"
#include "support/alloc_counter.h"
#include "tests/support/level_play.h"
#include "tests/support/level_scene.h"
#include "tools/bot/good_player_bot.h"
#include "tools/demo/demo.h"

namespace {

constexpr float kDemoSeconds = 60.0f;
constexpr int kDemoMaxLevels = 4;

void ResetEngine() {
  engine::Log::SetEcho(false);
  engine::Loop::Reset();
  engine::Random::InitState(2024);
  game::UIEventManager::Reset();
}

// Allocations made by `fn`, added to `total`.
template <class Fn>
void Counted(uint64_t& total, Fn&& fn) {
  const uint64_t before = bench_support::AllocCount();
  fn();
  total += bench_support::AllocCount() - before;
}

void BM_DemoPlayLoop(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("glowgate-bench-demo-" + std::to_string(::getpid()));
  uint64_t playFrames = 0, playAllocs = 0, levels = 0;
  double playSeconds = 0.0, startupSeconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetEngine();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder.string());
    engine::HeadlessBackend backend;
    demo::DemoOptions options;
    options.frames = 3600;
    options.seed = 11;
    int firstFrame = 0, lastFrame = 0;
    uint64_t firstAllocs = 0, lastAllocs = 0;
    Clock::time_point firstAt, lastAt;
    options.afterFrame = [&](int frame) {
      lastAllocs = bench_support::AllocCount();
      lastAt = Clock::now();
      lastFrame = frame;
      if (firstFrame == 0) {
        firstFrame = frame;
        firstAllocs = lastAllocs;
        firstAt = lastAt;
      }
    };
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    const demo::DemoSummary summary = demo::RunDemo(options, backend);
    state.PauseTiming();
    if (firstFrame > 0) {
      startupSeconds += std::chrono::duration<double>(firstAt - start).count();
      playSeconds += std::chrono::duration<double>(lastAt - firstAt).count();
      playFrames += static_cast<uint64_t>(lastFrame - firstFrame);
      playAllocs += lastAllocs - firstAllocs;
    }
    levels += static_cast<uint64_t>(summary.levelsPlayed);
    std::filesystem::remove_all(folder);
    state.ResumeTiming();
  }
  const double iterations = static_cast<double>(state.iterations());
  const double frames = static_cast<double>(playFrames);
  state.counters["frames_per_second"] = benchmark::Counter(playSeconds > 0.0 ? frames / playSeconds : 0.0);
  state.counters["times_real_time"] = benchmark::Counter(playSeconds > 0.0 ? frames / playSeconds / 60.0 : 0.0);
  state.counters["us_per_frame"] = benchmark::Counter(frames > 0.0 ? playSeconds * 1e6 / frames : 0.0);
  state.counters["allocs_per_frame"] = benchmark::Counter(frames > 0.0 ? static_cast<double>(playAllocs) / frames : 0.0);
  state.counters["startup_ms"] = benchmark::Counter(startupSeconds * 1e3 / iterations);
  state.counters["levels_played"] = benchmark::Counter(static_cast<double>(levels) / iterations);
}
BENCHMARK(BM_DemoPlayLoop)->Unit(benchmark::kMillisecond);

void BM_LevelPlayLoop(benchmark::State& state) {
  uint64_t frames = 0, frameAllocs = 0, starts = 0, startAllocs = 0, levels = 0;
  double buildSeconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetEngine();
    engine::HeadlessBackend backend;
    {
      const auto buildStart = std::chrono::steady_clock::now();
      testing_support::LevelScene scene(testing_support::LevelScene::Options{});
      buildSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - buildStart).count();
      bot::GoodPlayerBot player(backend, scene.spawner(), scene.playerTransform());
      testing_support::FakeGameManager& flow = scene.gameManager();
      const int budget = static_cast<int>(kDemoSeconds / backend.frameTime());
      int played = 0, ended = 0;
      state.ResumeTiming();
      Counted(startAllocs, [&] { scene.StartGame(); });
      ++starts;
      while (played < budget && ended < kDemoMaxLevels) {
        testing_support::PlayResult result;
        Counted(frameAllocs, [&] { result = testing_support::PlayUntilEnd(scene, backend, player, budget - played); });
        played += result.frames;
        if (result.completed) {
          ++ended;
          if (scene.worldCount() > 0) scene.ApplyWorld((scene.worldId() + 1) % scene.worldCount());
          Counted(startAllocs, [&] { scene.StartGame(); });
          ++starts;
        } else if (result.lost) {
          if (flow.loses.back().canRestart) {
            Counted(startAllocs, [&] { scene.Continue(); });
          } else {
            ++ended;
            Counted(startAllocs, [&] {
              scene.GiveUp();
              scene.StartGame();
            });
            ++starts;
          }
        }
      }
      frames += static_cast<uint64_t>(played);
      levels += static_cast<uint64_t>(ended);
      state.PauseTiming();
    }
    engine::Loop::Reset();
    state.ResumeTiming();
  }
  const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["times_real_time"] =
      benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(frameAllocs) / n);
  state.counters["allocs_per_level_start"] =
      benchmark::Counter(starts > 0 ? static_cast<double>(startAllocs) / static_cast<double>(starts) : 0.0);
  state.counters["scene_build_us"] = benchmark::Counter(buildSeconds * 1e6 / static_cast<double>(state.iterations()));
  state.counters["levels_ended"] = benchmark::Counter(static_cast<double>(levels) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LevelPlayLoop)->Unit(benchmark::kMillisecond);

// Top speed all the way (obstacles only break), so every level runs to its finish wall.
void BM_DenseLevelSoak(benchmark::State& state) {
  constexpr int kFrames = 10000;
  constexpr int kLeague = 1, kPoints = 540, kLevel = 5;
  uint64_t allocsAfterFirstLevel = 0, levels = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetEngine();
    engine::HeadlessBackend backend;
    {
      testing_support::LevelScene scene(testing_support::LevelScene::Options{kLeague, kPoints, kLevel});
      bot::GoodPlayerBot player(backend, scene.spawner(), scene.playerTransform());
      game::LevelController& controller = scene.controller();
      auto running = [&] {
        const game::LevelState* level = controller.levelState();
        return level != nullptr && level->speed > 0.0f && controller.isActive();
      };
      state.ResumeTiming();
      scene.StartGame();
      int frame = 0;
      bool firstLevel = true;
      uint64_t before = 0;
      for (; frame < kFrames; ++frame) {
        if (!running()) {
          if (firstLevel) before = bench_support::AllocCount();
          firstLevel = false;
          player.Lift();
          scene.progress().currentLevel = kLevel;
          scene.StartGame();
          ++levels;
        }
        controller.levelState()->speed = controller.settings().maxLevelSpeed;
        player.BeforeFrame();
        backend.Run(1);
      }
      if (!firstLevel) allocsAfterFirstLevel += bench_support::AllocCount() - before;
      state.PauseTiming();
      if (firstLevel) state.SkipWithError("the first level never ended: nothing after it was measured");
    }
    engine::Loop::Reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(kFrames);
  state.counters["levels_started"] = benchmark::Counter(static_cast<double>(levels) / static_cast<double>(state.iterations()));
  state.counters["allocs_after_first_level"] = benchmark::Counter(static_cast<double>(allocsAfterFirstLevel));
  if (allocsAfterFirstLevel != 0) state.SkipWithError("the dense level allocated after its first level");
}
BENCHMARK(BM_DenseLevelSoak)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
