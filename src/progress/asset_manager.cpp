#include "src/progress/asset_manager.h"

#include "engine/core/file_io.h"
#include "src/core/delegates_extensions.h"
#include "src/core/procedure_creator.h"
#include "src/progress/static_data_bundle.h"

namespace game {

void AssetManager::LoadStaticData(std::function<void()> onLoaded, std::function<void(const std::string&)> onFailed) {
  _onLoaded = std::move(onLoaded);
  _isStaticDataReady = false;
  const std::string path = StaticDataBundle::Path();
  if (!ProcedureCreator::CreateRoutine(LoadRoutine(path, onFailed))) {
    const std::string why = "Cannot load the static-data bundle " + path + ": nothing runs the loading.";
    engine::Log::Error(why);
    SafeInvoke(onFailed, why);
  }
}

engine::Routine AssetManager::LoadRoutine(std::string path, std::function<void(const std::string&)> onFailed) {
  // The bundle request: done once its bytes are read.
  std::optional<std::string> text = engine::ReadFile(path);
  co_await engine::NextFrame();
  if (!text) {
    const std::string why = "Cannot read the static-data bundle " + path + ": the file is missing or unreadable.";
    engine::Log::Error(why);
    SafeInvoke(onFailed, why);
    co_return;
  }
  // Loading the assets out of it.
  auto assets = ParseBundle(*text, path);
  co_await engine::NextFrame();
  if (!assets) {
    SafeInvoke(onFailed, "Cannot load the static-data bundle " + path + ".");
    co_return;
  }
  SetStaticData(*assets);
  SafeInvoke(_onLoaded);
}

std::optional<std::vector<std::shared_ptr<DataAsset>>> AssetManager::ParseBundle(const std::string& text,
                                                                                 const std::string& source) {
  std::string why;
  auto assets = StaticDataBundle::Parse(text, &why);
  if (!assets) engine::Log::Error("The static-data bundle " + source + " is unreadable: " + why);
  return assets;
}

bool AssetManager::LoadStaticDataFromText(const std::string& text, const std::string& source) {
  _isStaticDataReady = false;
  auto assets = ParseBundle(text, source);
  if (!assets) return false;
  SetStaticData(*assets);
  return true;
}

void AssetManager::SetStaticData(const std::vector<std::shared_ptr<DataAsset>>& assets) {
  _staticDatas.clear();
  for (const auto& asset : assets) {
    if (!asset) continue;
    const DataAsset& exact = *asset;
    _staticDatas[std::type_index(typeid(exact))].push_back(asset);
  }
  _isStaticDataReady = true;
}

void AssetManager::Reset() {
  _isStaticDataReady = false;
  _onLoaded = nullptr;
  _staticDatas.clear();
}

}  // namespace game
