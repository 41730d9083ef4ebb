// The frame-stepped load of the bundle. Kept apart from the lookups so that the loaders can be
// built without the routine machinery (the fuzz target).
#include "engine/core/file_io.h"
#include "src/core/delegates_extensions.h"
#include "src/core/procedure_creator.h"
#include "src/progress/asset_manager.h"
#include "src/progress/static_data_bundle.h"

namespace game {

void AssetManager::LoadStaticData(std::function<void()> onLoaded, std::function<void(const std::string&)> onFailed) {
  _onLoaded = std::move(onLoaded);
  _isStaticDataReady = false;
  const std::string path = StaticDataBundle::Path();
  if (!ProcedureCreator::CreateRoutine(LoadRoutine(path, onFailed))) {
    engine::Log::Error("Cannot load the static-data bundle " + path + ": nothing runs the loading.");
    SafeInvoke(onFailed, "The loading did not start.\nЗагрузка не началась.\n" + path);
  }
}

engine::Routine AssetManager::LoadRoutine(std::string path, std::function<void(const std::string&)> onFailed) {
  // The bundle request: done once its bytes are read.
  std::optional<std::string> text = engine::ReadFile(path);
  co_await engine::NextFrame();
  if (!text) {
    engine::Log::Error("Cannot read the static-data bundle " + path + ": the file is missing or unreadable.");
    SafeInvoke(onFailed, "The file is missing or cannot be read.\nФайл отсутствует или не читается.\n" + path);
    co_return;
  }
  // Loading the assets out of it.
  auto assets = ParseBundle(*text, path);
  co_await engine::NextFrame();
  if (!assets) {
    // What is wrong inside it is in the log already.
    SafeInvoke(onFailed, "The file is damaged.\nФайл повреждён.\n" + path);
    co_return;
  }
  SetStaticData(*assets);
  SafeInvoke(_onLoaded);
}

}  // namespace game
