// Cost of the effects a level plays: a door burst (High) or an obstacle hit (Normal) every
// frame, each step of the loop, with the 12-speaker pool full and the clips already held, as in
// a long run. A frame must not allocate for its sounds once their clips are loaded.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/scene_object.h"
#include "src/audio/game_sounds.h"
#include "src/audio/sound_manager.h"
#include "src/content/sound_manager_template.h"
#include "support/alloc_counter.h"

namespace {

void BM_EffectEveryFrame(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Loop::Reset();
  engine::HeadlessBackend backend;
  for (const char* name : {game::GameSounds::DoorBurst, game::GameSounds::ObstacleHit}) {
    // Half a second: a burst every frame keeps about thirty playing, more than the pool holds.
    engine::AudioClip::Register(std::string("Audio/Sounds/") + name,
                                std::make_shared<engine::AudioClip>(name, 1, 22050, std::vector<int16_t>(11025, 1)));
  }
  game::BuildSoundManager(*engine::SceneObject::Create("Audio"));
  backend.Run(1);
  for (int i = 0; i < 60; ++i) {
    game::GameSounds::PlayDoorBurst();
    game::GameSounds::PlayObstacleHit();
    backend.Run(1);
  }

  long frames = 0;
  const uint64_t before = bench_support::AllocCount();
  for (auto _ : state) {
    if (frames % 2 == 0) {
      game::GameSounds::PlayDoorBurst();
    } else {
      game::GameSounds::PlayObstacleHit();
    }
    backend.Run(1);
    ++frames;
  }
  const uint64_t allocations = bench_support::AllocCount() - before;
  state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  game::SoundManager::Reset();
  engine::AudioClip::ClearRegistered();
  engine::Loop::Reset();
}
BENCHMARK(BM_EffectEveryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
