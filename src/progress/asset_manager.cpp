#include "src/progress/asset_manager.h"

#include "engine/core/file_io.h"
#include "src/core/delegates_extensions.h"
#include "src/progress/static_data_bundle.h"

namespace game {

void AssetManager::LoadStaticData(std::function<void()> onLoaded, std::function<void(const std::string&)> onFailed) {
  _onLoaded = std::move(onLoaded);
  _isStaticDataReady = false;
  const std::string path = StaticDataBundle::Path();
  std::optional<std::string> text = engine::ReadFile(path);
  std::string why;
  if (!text) {
    why = "Cannot read the static-data bundle " + path + ": the file is missing or unreadable.";
    engine::Log::Error(why);
  } else if (LoadStaticDataFromText(*text, path)) {
    SafeInvoke(_onLoaded);
    return;
  } else {
    why = "Cannot load the static-data bundle " + path + ".";
  }
  SafeInvoke(onFailed, why);
}

bool AssetManager::LoadStaticDataFromText(const std::string& text, const std::string& source) {
  _isStaticDataReady = false;
  std::string why;
  auto assets = StaticDataBundle::Parse(text, &why);
  if (!assets) {
    engine::Log::Error("The static-data bundle " + source + " is unreadable: " + why);
    return false;
  }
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
