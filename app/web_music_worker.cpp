// The game's music for the page, made in a web worker of its own: about a second and a half of
// work (BM_SynthMusic, natively) that would otherwise hold the game's first frame. Posts {rate, samples} (16-bit mono) to
// the page, which hands them to the game (glowgate_music_arrived in app/web_main.cpp).
#include <emscripten.h>

#include <vector>

#include "tools/synth/synth.h"

int main() {
  const synth::Piece music = synth::Music();
  const std::vector<int16_t>& samples = music.clip->data();
  EM_ASM(
      {
        var samples = HEAP16.slice($0 >> 1, ($0 >> 1) + $1);
        postMessage({rate: $2, samples: samples}, [samples.buffer]);
      },
      samples.data(), static_cast<int>(samples.size()), music.clip->frequency());
  return 0;
}
