// Arbitrary bytes against every loader of outside data: the save file of each bit (as raw file
// bytes, and as the text inside a well-formed file) and the static-data bundle. The first byte
// picks the one loader an input goes to, so each run parses the rest once instead of a dozen
// times; the corpus files start with the byte of the loader they were written for.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "src/progress/asset_manager.h"
#include "src/progress/file_utils.h"
#include "src/progress/game_progress_bit.h"
#include "src/progress/game_settings_bit.h"
#include "src/progress/level_progress_bit.h"
#include "src/progress/localization_bit.h"
#include "src/progress/static_data_bundle.h"
#include "src/progress/world_static_data.h"
#include "src/progress/worlds_bit.h"

namespace {

// The first byte, modulo kConsumers. Bits are numbered in the order of LoadBit's switch.
enum Consumer : uint8_t {
  kDecode = 0,
  kRawBit = 1,      // 1..5: the bytes are the bit's file
  kWrappedBit = 6,  // 6..10: the bytes are the text inside a well-formed file
  kBundle = 11,
  kConsumers = 12,
};
constexpr int kBits = 5;

// Raw bytes take the game's whole path, through the bit's file; the far more numerous
// well-formed files go to the same loader from memory, which skips only the system calls.
enum class Route { kFile, kMemory };

template <class Bit>
void Load(std::string_view bytes, Route route) {
  std::optional<Bit> bit;
  if (route == Route::kFile) {
    bit.emplace();
    std::ofstream(game::FileUtils::PathOf(bit->fileName()), std::ios::binary | std::ios::trunc) << bytes;
    bit->Load();
  } else {
    bit = game::FileUtils::FromFileBytes<Bit>(bytes);
  }
  // Whatever was read must serialise again (the write itself is left out: it syncs to disk).
  if (bit) (void)bit->ToJsonObject().dump();
}

void LoadBit(int index, std::string_view bytes, Route route) {
  switch (index) {
    case 0: return Load<game::GameSettingsBit>(bytes, route);
    case 1: return Load<game::LevelProgressBit>(bytes, route);
    case 2: return Load<game::WorldsBit>(bytes, route);
    case 3: return Load<game::GameProgressBit>(bytes, route);
    default: return Load<game::LocalizationBit>(bytes, route);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    char dir[] = "/dev/shm/glowgate-fuzz-XXXXXX";
    engine::Application::SetPersistentDataPath(mkdtemp(dir));
    engine::Log::SetEcho(false);
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  const int consumer = data[0] % kConsumers;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  if (consumer == kDecode) {
    (void)game::FileUtils::Decode(bytes, nullptr);
  } else if (consumer < kWrappedBit) {
    LoadBit(consumer - kRawBit, bytes, Route::kFile);
  } else if (consumer < kWrappedBit + kBits) {
    LoadBit(consumer - kWrappedBit, game::FileUtils::Encode(bytes), Route::kMemory);
  } else {
    if (game::AssetManager::LoadStaticDataFromText(std::string(bytes), "fuzz")) {
      (void)game::AssetManager::GetStaticDatas<game::WorldStaticData>();
    }
    game::AssetManager::Reset();
  }
  return 0;
}
