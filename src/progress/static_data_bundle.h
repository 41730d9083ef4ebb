#pragma once
// Our serialisation of the static-data bundle: one JSON document,
//   {"bundle": "staticdata", "version": 1, "assets": [ {"type": ..., "name": ..., ...}, ... ]}
// whose assets come out typed and in document order. Types: "LeagueStaticDatas" (leagues:
// [{id, pointsToComplete, unlockedLevelIds}]), "WorldStaticData" (id, unlockLeague, colours
// as "#RRGGBB" or "#RRGGBBAA", backgroundTemplate, sprite: {width, height, gradient: three
// colours top to bottom, glow: the colour of the point in its middle}) and
// "LanguageStaticData" (id, language: 0 or 1, items: [[key, text], ...]).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/progress/data_asset.h"

namespace game {

class StaticDataBundle {
 public:
  static constexpr const char* kRelativePath = "/Bundles/Android/staticdata";
  static constexpr const char* kExtension = ".json";
  static constexpr int kMaxSpriteSide = 512;

  // The streaming-assets folder followed by the bundle's relative path and extension.
  static std::string Path();

  // The assets of a bundle text, or nothing with the reason. A bundle must hold a league
  // table, the start world, a world for every world a league grants, and both languages.
  static std::optional<std::vector<std::shared_ptr<DataAsset>>> Parse(const std::string& text, std::string* error);
};

}  // namespace game
