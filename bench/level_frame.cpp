// One frame of a running level at top speed with about twenty live walls: generation already
// done, walls spawning and going back to the pools, doors bursting and playing their sounds
// through the game's sound manager, the player steered by the good bot. No drawing. After a
// first level has warmed the pools (and loaded the effects) a frame must not allocate.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/random.h"
#include "src/audio/audio_sfx_system.h"
#include "src/audio/game_sounds.h"
#include "src/audio/sound_manager.h"
#include "src/content/services.h"
#include "src/core/ui_event_manager.h"
#include "src/level/level_controller.h"
#include "src/level/level_spawner.h"
#include "src/level/level_state.h"
#include "support/alloc_counter.h"
#include "tests/support/level_play.h"
#include "tests/support/level_scene.h"
#include "tools/bot/good_player_bot.h"

namespace {


bool Running(testing_support::LevelScene& scene) {
  const game::LevelState* state = scene.controller().levelState();
  return state != nullptr && state->speed > 0.0f && scene.controller().isActive();
}

// Pinned at the level's top speed, so obstacle hits only break the obstacle and the run goes on.
void PinTopSpeed(testing_support::LevelScene& scene) {
  scene.controller().levelState()->speed = scene.controller().settings().maxLevelSpeed;
}

// A measured frame, kept out of line so an instruction profile can count just these
// (valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*').
[[gnu::noinline]] void MeasuredFrame(bot::GoodPlayerBot& bot, engine::HeadlessBackend& backend) {
  bot.BeforeFrame();
  backend.Run(1);
}

// Arguments: league, total league points, level, and the live walls a measured frame needs (the
// level's start, before the root has brought the walls in, is not measured).
void BM_LevelFrame(benchmark::State& state) {
  const int league = static_cast<int>(state.range(0));
  const int totalProgress = static_cast<int>(state.range(1));
  const int level = static_cast<int>(state.range(2));
  const auto fullLevelWalls = static_cast<size_t>(state.range(3));
  engine::Log::SetEcho(false);
  engine::Loop::Reset();
  engine::Random::InitState(2024);
  game::UIEventManager::Reset();
  engine::HeadlessBackend backend;
  // The services the start-up scene makes in the game, the sound manager among them, with the
  // level's effects loaded and every effect speaker made, as a while into a long run.
  game::KeepServices();
  game::GameSounds::PlayDoorBurst();
  game::GameSounds::Play(game::GameSounds::FinishWall, game::GameSounds::FinishWallPriority);
  for (int i = 0; i < game::SoundManager::Instance()->_audioSfx->_maxAudioSources; ++i) {
    game::GameSounds::PlayObstacleHit();
  }
  backend.Run(1);
  {
    auto scene = std::make_unique<testing_support::LevelScene>(testing_support::LevelScene::Options{league, totalProgress, level});
    bot::GoodPlayerBot bot(backend, scene->spawner(), scene->playerTransform());

    // The first level warms the pools.
    scene->StartGame();
    for (int frame = 0; frame < 60 * 60 && Running(*scene); ++frame) {
      PinTopSpeed(*scene);
      bot.BeforeFrame();
      backend.Run(1);
    }

    uint64_t frames = 0, allocs = 0, liveWalls = 0;
    auto prepare = [&] {
      while (!Running(*scene) || scene->spawner().GetWalls().size() < fullLevelWalls) {
        if (!Running(*scene)) {
          bot.Lift();
          scene->progress().currentLevel = level;
          scene->StartGame();
        }
        PinTopSpeed(*scene);
        bot.BeforeFrame();
        backend.Run(1);
      }
    };
    prepare();
    for (auto _ : state) {
      if (!Running(*scene) || scene->spawner().GetWalls().size() < fullLevelWalls) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
      }
      PinTopSpeed(*scene);
      const uint64_t before = bench_support::AllocCount();
      MeasuredFrame(bot, backend);
      allocs += bench_support::AllocCount() - before;
      liveWalls += scene->spawner().GetWalls().size();
      ++frames;
    }
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / n);
    state.counters["live_walls"] = benchmark::Counter(static_cast<double>(liveWalls) / n);
    state.counters["doors"] = benchmark::Counter(static_cast<double>(scene->progress().addScoreCalls));
  }
  game::SoundManager::Reset();
  engine::Loop::Reset();
}
// Every league point earned in the top league: the fastest level (115 units per second), and a
// pattern level (every fifth) for the densest walls, ten units apart: about twenty live walls.
BENCHMARK(BM_LevelFrame)->ArgNames({"league", "points", "level", "walls"})->Args({1, 540, 5, 18});
// The same frames on every run, for instruction profiles that compare two builds exactly.
BENCHMARK(BM_LevelFrame)->ArgNames({"league", "points", "level", "walls"})->Args({1, 540, 5, 18})->Iterations(800);
// The first level of a new player: ordinary walls about forty units apart.
BENCHMARK(BM_LevelFrame)->ArgNames({"league", "points", "level", "walls"})->Args({40, 0, 1, 4});

}  // namespace
