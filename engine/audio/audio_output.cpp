/*
 * Keeps the process-wide output pointer, which it does not own, and substitutes a shared silent
 * output while that is null.
 */
#include "engine/audio/audio_output.h"

namespace engine {
namespace {
AudioOutput* g_output = nullptr;
}

AudioOutput& AudioOutput::Current() {
  static NullAudioOutput none;
  return g_output != nullptr ? *g_output : none;
}

void AudioOutput::Install(AudioOutput* output) { g_output = output; }

}  // namespace engine
