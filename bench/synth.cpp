// Making the game's sounds from code, as the build does natively and the page does when it
// starts: BM_SynthMusic the looping theme, BM_SynthEffects every effect together. The page makes
// the music in a worker of its own because of the first figure, and the effects at once because
// of the second.
#include <benchmark/benchmark.h>

#include <vector>

#include "tools/synth/synth.h"

namespace {

void BM_SynthMusic(benchmark::State& state) {
  for (auto _ : state) {
    const synth::Piece music = synth::Music();
    benchmark::DoNotOptimize(music.clip.get());
  }
}
BENCHMARK(BM_SynthMusic)->Unit(benchmark::kMillisecond);

void BM_SynthEffects(benchmark::State& state) {
  for (auto _ : state) {
    const std::vector<synth::Piece> effects = synth::Effects();
    benchmark::DoNotOptimize(effects.data());
  }
}
BENCHMARK(BM_SynthEffects)->Unit(benchmark::kMillisecond);

}  // namespace
