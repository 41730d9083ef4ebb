// Arbitrary bytes against every loader of outside data: the save file of each bit (as raw file
// bytes, and as the text inside a well-formed file) and the static-data bundle.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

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

void Write(const game::SaveBit& bit, const std::string& bytes) {
  std::ofstream(game::FileUtils::PathOf(bit.fileName()), std::ios::binary | std::ios::trunc) << bytes;
}

void LoadBoth(game::SaveBit& bit, const std::string& raw, const std::string& wrapped) {
  Write(bit, raw);
  bit.Load();
  Write(bit, wrapped);
  bit.Load();
  // Whatever was read must serialise again (the write itself is left out: it syncs to disk).
  (void)bit.ToJsonObject().dump();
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
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  (void)game::FileUtils::Decode(bytes, nullptr);
  const std::string wrapped = game::FileUtils::Encode(bytes);

  game::GameSettingsBit settings;
  LoadBoth(settings, bytes, wrapped);
  game::LevelProgressBit level;
  LoadBoth(level, bytes, wrapped);
  game::WorldsBit worlds;
  LoadBoth(worlds, bytes, wrapped);
  game::GameProgressBit progress;
  LoadBoth(progress, bytes, wrapped);
  game::LocalizationBit language;
  LoadBoth(language, bytes, wrapped);

  if (game::AssetManager::LoadStaticDataFromText(bytes, "fuzz")) {
    (void)game::AssetManager::GetStaticDatas<game::WorldStaticData>();
  }
  game::AssetManager::Reset();
  return 0;
}
