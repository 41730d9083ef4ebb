// Arbitrary bytes against the WAV reader: it must refuse or decode without reading outside the
// input, and whatever it decodes must survive a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  engine::AudioClipPtr clip = engine::AudioClip::Parse(bytes, "fuzz");
  if (!clip) return 0;
  if (clip->data().size() != static_cast<size_t>(clip->samples()) * clip->channels()) std::abort();
  if (!(clip->length() >= 0.0f)) std::abort();
  engine::AudioClipPtr again = engine::AudioClip::Parse(clip->EncodeWav(), "again");
  if (!again || again->data() != clip->data() || again->channels() != clip->channels() ||
      again->frequency() != clip->frequency()) {
    std::abort();
  }
  return 0;
}
