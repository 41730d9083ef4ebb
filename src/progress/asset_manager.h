#pragma once
// The static data (league table, worlds, texts), loaded once from the bundle while the loading
// window is up, then looked up by exact type.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/type_name.h"
#include "src/progress/data_asset.h"

namespace game {

class AssetManager {
 public:
  // Reads the bundle at StaticDataBundle::Path() over a few frames, on the scene's
  // ProcedureCreator. On success `onLoaded` runs; on failure the reason (naming the path) goes
  // to the error log, `onFailed` runs with it for the player and `onLoaded` never does, so the
  // main scene is not started on half the data. The player's reason is in both languages (the
  // texts are part of what failed) and ends with the path on a line of its own.
  static void LoadStaticData(std::function<void()> onLoaded, std::function<void(const std::string&)> onFailed = {});
  // The same from a bundle text; `source` names it in messages. True when loaded.
  static bool LoadStaticDataFromText(const std::string& text, const std::string& source);

  static bool isStaticDataReady() { return _isStaticDataReady; }

  // The first asset of exactly type T (a warning when there are several), or nullptr.
  template <class T>
  static std::shared_ptr<T> GetStaticData() {
    auto it = _staticDatas.find(std::type_index(typeid(T)));
    if (!_isStaticDataReady || it == _staticDatas.end() || it->second.empty()) return nullptr;
    if (it->second.size() > 1) engine::Log::Warning("There are more then one staticData of type = " + engine::TypeName<T>());
    return std::static_pointer_cast<T>(it->second.front());
  }

  // Every asset of exactly type T in bundle order, or nothing.
  template <class T>
  static std::optional<std::vector<std::shared_ptr<T>>> GetStaticDatas() {
    auto it = _staticDatas.find(std::type_index(typeid(T)));
    if (!_isStaticDataReady || it == _staticDatas.end()) return std::nullopt;
    std::vector<std::shared_ptr<T>> out;
    out.reserve(it->second.size());
    for (const auto& asset : it->second) out.push_back(std::static_pointer_cast<T>(asset));
    return out;
  }

  // Installs assets directly (tests, tools), in the given order.
  static void SetStaticData(const std::vector<std::shared_ptr<DataAsset>>& assets);
  static void Reset();

 private:
  static engine::Routine LoadRoutine(std::string path, std::function<void(const std::string&)> onFailed);
  // The assets of a bundle text, or nothing with the reason in the error log.
  static std::optional<std::vector<std::shared_ptr<DataAsset>>> ParseBundle(const std::string& text,
                                                                           const std::string& source);

  static inline bool _isStaticDataReady = false;
  static inline std::function<void()> _onLoaded;
  static inline std::map<std::type_index, std::vector<std::shared_ptr<DataAsset>>> _staticDatas;
};

}  // namespace game
