// Generating one level of difficulty 1, with the scene's pool published as in the game. The
// queued level is dropped after each run, as a level reset does.
#include <benchmark/benchmark.h>

#include <thread>

#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "src/level/level_generator.h"
#include "src/core/main_constants.h"
#include "src/level/level_settings_creator.h"
#include "src/level/level_spawner.h"
#include "src/pooling/object_creator.h"
#include "src/pooling/objects_pool.h"
#include "support/alloc_counter.h"

namespace {

void BM_GenerateLevel(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Loop::Reset();
  engine::Random::InitState(2024);
  auto* poolObject = engine::SceneObject::Create("Pool");
  auto* holder = engine::SceneObject::Create("Holder", &poolObject->transform());
  auto* pool = poolObject->AddComponent<game::ObjectsPool>();
  pool->_poolHolder = &holder->transform();
  game::ObjectCreator::Initialize(pool);
  auto* root = engine::SceneObject::Create("Level");
  auto* spawner = engine::SceneObject::Create("Spawner", &root->transform())->AddComponent<game::LevelSpawner>();
  spawner->SetLevelTransform(&root->transform());
  game::LevelGenerator generator(*spawner);
  generator.UpdateSettings(game::LevelSettingsCreator(1, 1, game::MainConstants::MaxProgress).CreateSettings());
  // Warm the pools with one level.
  generator.GenerateLevel();
  spawner->ClearLevel();

  uint64_t levels = 0, walls = 0;
  const uint64_t before = bench_support::AllocCount();
  for (auto _ : state) {
    auto result = generator.GenerateLevel();
    walls += result.size();
    benchmark::DoNotOptimize(result.data());
    spawner->ClearLevel();
    ++levels;
  }
  const uint64_t allocs = bench_support::AllocCount() - before;
  state.counters["walls_per_level"] = benchmark::Counter(static_cast<double>(walls) / static_cast<double>(levels));
  state.counters["allocs_per_level"] = benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(levels));
  game::ObjectCreator::Initialize(nullptr);
  engine::Loop::Reset();
}
BENCHMARK(BM_GenerateLevel);

// The game always runs beside other threads (the sound callback, the save writer); once a process
// has started one, every shared count is a locked operation. Registered last, since it stays so.
void BM_GenerateLevelInAThreadedProcess(benchmark::State& state) {
  static const bool threaded = [] {
    std::thread([] {}).join();
    return true;
  }();
  benchmark::DoNotOptimize(threaded);
  BM_GenerateLevel(state);
}
BENCHMARK(BM_GenerateLevelInAThreadedProcess);

}  // namespace
