/*
 * Turns bundle text into assets grouped by their exact class and controls when lookups may see
 * them. The ready flag drops as a load starts and rises again only in SetStaticData, once the
 * whole map is filled.
 */
#include "src/progress/asset_manager.h"

#include "src/progress/static_data_bundle.h"

namespace game {

std::optional<std::vector<std::shared_ptr<DataAsset>>> AssetManager::ParseBundle(const std::string& text,
                                                                                 const std::string& source) {
  std::string why;
  auto assets = StaticDataBundle::Parse(text, &why);
  if (!assets) engine::Log::Error("The static-data bundle " + source + " is unreadable: " + why);
  return assets;
}

bool AssetManager::LoadStaticDataFromText(const std::string& text, const std::string& source) {
  // After a failed parse the previous assets stay in the map, but lookups answer nothing because
  // this flag stays down.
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
    // typeid on this reference yields the derived class, which is the key the typed lookups use.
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
