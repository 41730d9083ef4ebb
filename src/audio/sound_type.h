#pragma once
// The two audio channels: each has its own player, mixer group and volume.
#include <cstdint>

namespace game {

enum class SoundType : int32_t { Music = 0, Sound = 1 };

// "Music" or "Sound"; the volume keys of the preference store are built from it.
const char* SoundTypeName(SoundType type);

}  // namespace game
